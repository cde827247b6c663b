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

# Dear ImGui for the lighting panel, under the name the desktop build gets from pkg-config:
# core, the C++ string helpers and the GLFW and OpenGL 3 back ends, compiled from Debian's
# source package imgui (the version of the desktop's libimgui-dev), which
# tools/install_deps.sh --web unpacks into build-web/imgui-src. The OpenGL 3 back end draws
# with OpenGL ES 3.0, WebGL 2, and its "#version 300 es" shaders.
set(LITSCENE_IMGUI_SOURCE_DIR ${PROJECT_SOURCE_DIR}/build-web/imgui-src CACHE PATH
    "Dear ImGui sources of the web build (apt-get source imgui, by tools/install_deps.sh --web)")
set(imgui_sources imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp
  misc/cpp/imgui_stdlib.cpp backends/imgui_impl_glfw.cpp backends/imgui_impl_opengl3.cpp)
list(TRANSFORM imgui_sources PREPEND ${LITSCENE_IMGUI_SOURCE_DIR}/)
foreach(file ${imgui_sources})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The web build needs Dear ImGui's sources in LITSCENE_IMGUI_SOURCE_DIR "
                        "(${LITSCENE_IMGUI_SOURCE_DIR}), which lacks ${file}: run "
                        "tools/install_deps.sh --web (it fetches them with apt-get source imgui)")
  endif()
endforeach()
add_library(imgui_web STATIC ${imgui_sources})
target_include_directories(imgui_web SYSTEM PUBLIC ${LITSCENE_IMGUI_SOURCE_DIR})
target_compile_definitions(imgui_web PUBLIC IMGUI_IMPL_OPENGL_ES3
  # Item rectangles for the browser tests, only while the page asks for them (web/PanelItems.cpp).
  IMGUI_ENABLE_TEST_ENGINE)
target_link_libraries(imgui_web PUBLIC glfw OpenGL::GL)
add_library(PkgConfig::IMGUI ALIAS imgui_web)
