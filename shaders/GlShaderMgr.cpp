#include "shaders/GlShaderMgr.h"

// Placeholder until the shader manager lands.
namespace {
std::vector<ShdrInfo> registry;
std::vector<GLuint> programs;
}

bool GlShaderMgr::LoadShaderSource(const char*) { return false; }
bool GlShaderMgr::AllocateShdrInfo(std::string&, const std::string&) { return false; }
int GlShaderMgr::FindShdrInfo(const std::string&) { return -1; }
GLuint GlShaderMgr::CompileShader(int, const char* const[]) { return 0; }
bool GlShaderMgr::check_ok_to_link(int, const GLuint[]) { return false; }
GLuint GlShaderMgr::LinkProgram(int, const GLuint[]) { return 0; }
const std::vector<ShdrInfo>& GlShaderMgr::Registry() { return registry; }
const std::vector<GLuint>& GlShaderMgr::Programs() { return programs; }
