#beginglsl codeblock a
#beginglsl codeblock b
