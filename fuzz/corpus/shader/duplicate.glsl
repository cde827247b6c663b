#beginglsl codeblock same
#endglsl
#beginglsl codeblock same
#endglsl
