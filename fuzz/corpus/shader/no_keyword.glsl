#beginglsl
