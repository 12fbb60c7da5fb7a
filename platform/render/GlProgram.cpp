/*
 * Turns vertex and fragment source into a linked program and sets its uniforms by name. Build
 * reports failure as text and stores the program only when linking succeeded. Use must come before
 * Set, since Set writes to whichever program is current, with locations looked up through a cache.
 */
#include "render/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "render/GlContext.h"

namespace tf {
namespace {

// Returns an empty string and the shader in out, or the log with out set to 0. The length is
// passed explicitly because a string_view need not end in a null character.
std::string CompileStage(GLenum stage, std::string_view source, GLuint& out) {
    out = glCreateShader(stage);
    const char* text = source.data();
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(out, 1, &text, &length);
    glCompileShader(out);
    GLint ok = 0;
    glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok) {
        return {};
    }
    char log[2048] = {};
    glGetShaderInfoLog(out, sizeof log, nullptr, log);
    glDeleteShader(out);
    out = 0;
    return std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
}

}  // namespace

// Without a context current on this thread no GL call may be made, so the program is then left
// alone.
GlProgram::~GlProgram() {
    if (program_ && GlContext::Available()) {
        glDeleteProgram(program_);
    }
}

std::string GlProgram::Build(std::string_view name, std::string_view vertex,
                             std::string_view fragment) {
    GLuint vs = 0, fs = 0;
    std::string error = CompileStage(GL_VERTEX_SHADER, vertex, vs);
    if (error.empty()) {
        error = CompileStage(GL_FRAGMENT_SHADER, fragment, fs);
    }
    if (!error.empty()) {
        // The vertex stage may have compiled before the fragment stage failed.
        if (vs) {
            glDeleteShader(vs);
        }
        return "render: shader " + std::string(name) + ": " + error;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion, so they live on until the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return "render: shader " + std::string(name) + ": link: " + log;
    }
    program_ = program;
    return {};
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

// The first lookup asks GL and later ones use the map. A name GL does not know gives -1, which is
// cached too; glUniform calls ignore that location.
int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(std::string_view(uniform));
    if (it == locations_.end()) {
        it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    }
    return it->second;
}

void GlProgram::Set(const char* uniform, int v) {
    glUniform1i(Location(uniform), v);
}

void GlProgram::Set(const char* uniform, float v) {
    glUniform1f(Location(uniform), v);
}

void GlProgram::Set(const char* uniform, Vector2 v) {
    glUniform2f(Location(uniform), v.x, v.y);
}

void GlProgram::Set(const char* uniform, Vector3 v) {
    glUniform3f(Location(uniform), v.x, v.y, v.z);
}

void GlProgram::Set(const char* uniform, Color c) {
    glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}

void GlProgram::Set(const char* uniform, const glm::mat4& m) {
    // GL_FALSE means no transpose: glm already stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace tf
