#beginglsl geometryshader g
no end
