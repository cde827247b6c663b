commentary
#beginglsl FragmentShader f extra
#version 330 core
out vec4 c;
void main() { c = vec4(1.0); }
#endglsl

#beginglsl codeblock helper
vec3 h() { return vec3(0.5); }
#endglslTrailing
