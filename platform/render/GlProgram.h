#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/Math.h"

namespace tf {

// A linked vertex + fragment shader program with its uniform locations
// looked up once. Needs the GL context current.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; "" or the compiler's complaint, prefixed with name.
    std::string Build(std::string_view name, std::string_view vertex, std::string_view fragment);
    bool ok() const { return program_ != 0; }
    // Forgets the program without deleting it (its context is gone).
    void Abandon() { program_ = 0; }
    void Use() const;

    int Location(const char* uniform);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, Vector2 v);
    void Set(const char* uniform, Vector3 v);
    void Set(const char* uniform, Color c);
    void Set(const char* uniform, const glm::mat4& m);

private:
    unsigned program_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace tf
