#beginglsl codeblock placeholderLumaKit
#endglsl
