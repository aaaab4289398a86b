#pragma once

#include <GLES2/gl2.h>

#include <string>

// One linked GLSL ES 1.00 program with the renderer's fixed attribute slots
// (position 0, texture coordinate 1, colour 2) and its one uniform, the scale
// from window pixels to clip space.
class GlesProgram {
 public:
  enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

  // Texels times the vertex colour.
  static const char* const kTexturedFragment;
  // Texels alone, for quads whose vertex colour is opaque white: a multiply
  // less per fragment, which the software rasteriser feels.
  static const char* const kPlainFragment;
  // The vertex colour alone: flat quads, lines and points.
  static const char* const kFlatFragment;

  // Compiles and links against the shared vertex shader; false with the
  // compiler's log in `error`. Needs a current context.
  bool build(const char* fragmentSource, std::string& error);
  // Deletes the program in the current context.
  void destroy();
  // Forgets the program without deleting it: its context is gone.
  void forget() {
    program_ = 0;
    scaleLocation_ = -1;
    targetWidth_ = targetHeight_ = 0;
  }

  bool valid() const { return program_ != 0; }
  GLuint name() const { return program_; }
  // Clip-space scale for a target of w x h pixels (origin bottom-left); the
  // program must be in use. Set only when it changes.
  void setTargetSize(int widthPx, int heightPx);

 private:
  GLuint program_ = 0;
  GLint scaleLocation_ = -1;
  int targetWidth_ = 0, targetHeight_ = 0;  // what the uniform holds
};
