#beginglsl codeblock placeholderDemo
#endglsl
