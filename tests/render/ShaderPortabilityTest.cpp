/*
 * Checks that the renderer's shader sources are valid GLSL ES 3.00 by running the external
 * glslangValidator on them. AsEs300 swaps the version line, then Validate writes the text to a
 * temporary folder and runs the tool, where exit status 0 means accepted. The last test gives the
 * tool a source it must refuse, which shows that its verdict depends on the source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "files/TempFolder.h"
#include "render/RenderShaders.h"

using namespace tf;

namespace {

// The sources as a GLES port would hand them over: only the version line differs.
std::string AsEs300(std::string source) {
    // GLSL wants the version line first, so only a match at position 0 is replaced. Otherwise the
    // failure is recorded and the text goes on unchanged.
    const std::string desktop = "#version 330 core";
    const auto at = source.find(desktop);
    EXPECT_EQ(at, 0u) << "every shader starts with the desktop version line";
    if (at == 0) {
        source.replace(0, desktop.size(), "#version 300 es");
    }
    return source;
}

// glslangValidator's verdict on one stage; the file's extension names the stage.
int Validate(const TempFolder& dir, const std::string& file, const std::string& source) {
    const auto path = dir / file;
    // The unnamed stream closes at the end of this statement, so the source is fully on disk
    // before the validator opens it.
    std::ofstream(path) << source;
    const std::string log = (dir / (file + ".log")).string();
    // Errors are redirected after the output, so both land in the log that the failure message
    // quotes.
    const std::string command = "glslangValidator '" + path.string() + "' > '" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        std::ifstream in(log);
        ADD_FAILURE() << file << " is not valid GLSL ES 3.00:\n"
                      << std::string(std::istreambuf_iterator<char>(in), {});
    }
    return status;
}

TEST(ShaderPortabilityTest, EveryShaderTheRendererBuildsIsValidGlslEs300) {
    ASSERT_EQ(std::system("command -v glslangValidator > /dev/null"), 0)
        << "glslangValidator is missing: run tools/install-deps (glslang-tools)";
    TempFolder dir("shader-check");
    const auto programs = RenderShaders::Programs();
    ASSERT_GE(programs.size(), 4u);
    for (const RenderShaders::Program& p : programs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Validate(dir, std::string(p.name) + ".vert", AsEs300(p.vertex)), 0);
        EXPECT_EQ(Validate(dir, std::string(p.name) + ".frag", AsEs300(p.fragment)), 0);
    }
}

TEST(ShaderPortabilityTest, TheValidatorRejectsDesktopOnlyGlsl) {
    TempFolder dir("shader-check-bad");
    // texture2D and gl_FragColor are gone from GLSL ES 3.00.
    const std::string bad =
        "#version 300 es\nprecision highp float;\nuniform sampler2D t;\n"
        "void main() { gl_FragColor = texture2D(t, vec2(0.0)); }\n";
    const auto path = dir / "bad.frag";
    std::ofstream(path) << bad;
    const std::string command = "glslangValidator '" + path.string() + "' > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
