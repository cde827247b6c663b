# The web build's GLFW, OpenGL and GLEW, under the target names the desktop build finds:
# Emscripten's GLFW 3 and WebGL 2, and GL/glew.h from webgl/include, which maps the few
# desktop calls WebGL 2 lacks onto the WebGL layer (library webgl).
set(LITSCENE_WEBGL_LINK_OPTIONS
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # Buffer mapping (glMapBufferRange) is emulated by the full ES 3 layer.
  -sFULL_ES3)

add_library(glfw INTERFACE IMPORTED)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)

add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE ${LITSCENE_WEBGL_LINK_OPTIONS})

add_library(GLEW::GLEW INTERFACE IMPORTED)
target_include_directories(GLEW::GLEW BEFORE INTERFACE ${PROJECT_SOURCE_DIR}/webgl/include)
target_link_libraries(GLEW::GLEW INTERFACE webgl)
# GLFW's header brings the ES 3.0 header that webgl/include/GL/glew.h is built on, not the
# desktop GL/gl.h.
add_compile_definitions(GLFW_INCLUDE_ES3)
