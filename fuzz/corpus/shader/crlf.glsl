#beginglsl codeblock crlf
  x;
#endglsl
