/*
 * Compiles one shared vertex shader with a given fragment shader and links the pair into a program
 * whose attributes sit at fixed slots. The object holds the GL name, the location of the pixel
 * scale uniform and the size that uniform was last set for. A successful build() has to come
 * before setTargetSize(), which writes to whichever program is in use. build() leaves the new
 * program in use, so a caller that tracks GL state must account for it.
 */
#include "platform/gles/GlesProgram.h"

#include <vector>

namespace {

// Window pixels (origin bottom-left, y up) are the clip space scaled and moved,
// so the vertex data needs no transform. Points are one pixel.
const char* const kVertexSource =
    "attribute vec2 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform vec2 u_scale;\n"
    "varying highp vec2 v_texCoord;\n"
    "varying lowp vec4 v_color;\n"
    "void main() {\n"
    "  gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);\n"
    "  gl_PointSize = 1.0;\n"
    "  v_texCoord = a_texCoord;\n"
    "  v_color = a_color;\n"
    "}\n";

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating NUL in the length, so 1 means an empty log just as 0 does.
  if (length <= 1) return "no log";
  std::vector<char> log(static_cast<size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

// The caller owns the returned shader and must delete it. 0 means failure: `error` is filled in
// and nothing is left to free.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  if (shader == 0) {
    error = "cannot create a shader";
    return 0;
  }
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// What both texturing fragment shaders begin with. A fragment shader without
// high precision still samples mid-size atlases well enough; WebGL and every
// desktop GL have it.
#define POGWUMP_SAMPLING_HEAD           \
  "#ifdef GL_FRAGMENT_PRECISION_HIGH\n" \
  "precision highp float;\n"            \
  "#else\n"                             \
  "precision mediump float;\n"          \
  "#endif\n"                            \
  "uniform sampler2D u_texture;\n"      \
  "varying vec2 v_texCoord;\n"

const char* const GlesProgram::kTexturedFragment =
    POGWUMP_SAMPLING_HEAD
    "varying lowp vec4 v_color;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;\n"
    "}\n";

const char* const GlesProgram::kPlainFragment =
    POGWUMP_SAMPLING_HEAD
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_texCoord);\n"
    "}\n";

#undef POGWUMP_SAMPLING_HEAD

const char* const GlesProgram::kFlatFragment =
    "precision mediump float;\n"
    "varying lowp vec4 v_color;\n"
    "void main() {\n"
    "  gl_FragColor = v_color;\n"
    "}\n";

bool GlesProgram::build(const char* fragmentSource, std::string& error) {
  // The old program goes first, so a failed build leaves the object invalid rather than holding
  // the previous program.
  destroy();
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource, error);
  if (vertex == 0) return false;
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute slots take effect at link time, so they have to be bound before glLinkProgram.
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kTexCoord, "a_texCoord");
  glBindAttribLocation(program, kColor, "a_color");
  glLinkProgram(program);
  // The program keeps what it needs; the shaders go once it is linked.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + infoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  // A fresh program's uniforms are zero. Clearing the remembered size makes the next
  // setTargetSize() write the scale.
  targetWidth_ = targetHeight_ = 0;
  scaleLocation_ = glGetUniformLocation(program, "u_scale");
  glUseProgram(program);
  // The sampler reads texture unit 0. The flat shader has no u_texture: its location is -1, which
  // glUniform1i ignores.
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  return true;
}

void GlesProgram::destroy() {
  if (program_ != 0) glDeleteProgram(program_);
  forget();
}

void GlesProgram::setTargetSize(int widthPx, int heightPx) {
  if (widthPx == targetWidth_ && heightPx == targetHeight_) return;
  targetWidth_ = widthPx;
  targetHeight_ = heightPx;
  // For a target 800 pixels wide the scale is 2 / 800 = 0.0025, so x = 400 becomes 400 * 0.0025 -
  // 1 = 0, the middle of clip space.
  glUniform2f(scaleLocation_, 2.0f / static_cast<float>(widthPx), 2.0f / static_cast<float>(heightPx));
}
