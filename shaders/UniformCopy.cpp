// Reads and writes each uniform with the call of its type: floats for the float types, ints for
// the rest (ints, bools and samplers).
#include "shaders/UniformCopy.h"

namespace {

// Lists a program's uniforms outside uniform blocks and carries their values over to another
// program. The listing turns each array into one slot per element, and the copy then works slot by
// slot, reading all values before it writes the first. The type stored in a slot decides both the
// reading and the writing call, so the two switches have to agree on which types are floats.
bool uniformIsFloat(GLenum type)
{
    switch (type) {
    case GL_FLOAT: case GL_FLOAT_VEC2: case GL_FLOAT_VEC3: case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2: case GL_FLOAT_MAT3: case GL_FLOAT_MAT4:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::vector<UniformSlot> defaultBlockUniforms(GLuint program)
{
    std::vector<UniformSlot> slots;
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The reported length counts the terminating zero and is 0 for a program without uniforms; the
    // buffer then still has two bytes.
    std::vector<GLchar> name(static_cast<size_t>(longest > 0 ? longest : 1) + 1, 0);
    for (GLint i = 0; i < count; ++i) {
        const GLuint index = static_cast<GLuint>(i);
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        if (block != -1) continue;  // the lighting blocks live in the shared buffer
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, index, static_cast<GLsizei>(name.size()), &length, &size, &type, name.data());
        std::string base(name.data(), static_cast<size_t>(length));
        // GL reports an array under its first element's name. With size 3, "w[0]" is cut to "w"
        // here and the loop below makes "w[0]", "w[1]" and "w[2]"; without the cut it would ask
        // for "w[0][0]".
        if (size > 1 && base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0) base.resize(base.size() - 3);
        for (GLint k = 0; k < size; ++k) {
            UniformSlot slot;
            slot.name = size > 1 ? base + "[" + std::to_string(k) + "]" : base;
            slot.type = type;
            // Asked for by element name, so no slot relies on array elements having consecutive
            // locations.
            slot.location = glGetUniformLocation(program, slot.name.c_str());
            slots.push_back(slot);
        }
    }
    return slots;
}

void copyUniforms(const std::vector<UniformSlot>& slots, GLuint from, GLuint to,
                  const std::vector<GLint>* fromLocations, const std::vector<GLint>* toLocations)
{
    // Room for the largest value of either kind: a 4x4 matrix of floats, or a vector of four ints.
    struct Value {
        GLfloat f[16];
        GLint n[4];
    };
    std::vector<Value> values(slots.size(), Value{});
    // Where each slot is read and written: a program's own table, else the slot's location; a
    // slot that either program lacks (-1) is left out.
    std::vector<GLint> read(slots.size()), written(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        read[i] = fromLocations ? (*fromLocations)[i] : slots[i].location;
        // A slot that cannot be read gets -1 here as well, so the loops below need to test only
        // written.
        written[i] = read[i] < 0 ? -1 : toLocations ? (*toLocations)[i] : slots[i].location;
    }
    glUseProgram(from);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (written[i] < 0) continue;
        if (uniformIsFloat(slots[i].type)) glGetUniformfv(from, read[i], values[i].f);
        else glGetUniformiv(from, read[i], values[i].n);
    }
    glUseProgram(to);
    for (size_t i = 0; i < slots.size(); ++i) {
        const GLfloat* f = values[i].f;
        const GLint* n = values[i].n;
        const GLint location = written[i];
        if (location < 0) continue;
        switch (slots[i].type) {
        case GL_FLOAT: glUniform1fv(location, 1, f); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, 1, f); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, 1, f); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, 1, f); break;
        // Not transposed: glGetUniformfv gave the matrix in column order, which is the order
        // expected here.
        case GL_FLOAT_MAT2: glUniformMatrix2fv(location, 1, GL_FALSE, f); break;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(location, 1, GL_FALSE, f); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, f); break;
        case GL_INT_VEC2: case GL_BOOL_VEC2: glUniform2iv(location, 1, n); break;
        case GL_INT_VEC3: case GL_BOOL_VEC3: glUniform3iv(location, 1, n); break;
        case GL_INT_VEC4: case GL_BOOL_VEC4: glUniform4iv(location, 1, n); break;
        default: glUniform1iv(location, 1, n); break;    // int, bool and the samplers
        }
    }
}
