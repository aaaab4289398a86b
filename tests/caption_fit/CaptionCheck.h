#pragma once
// Looks at every caption the running scene shows (bitmap-font labels that are
// visible, not faded out, where they were at the last look and no fainter: a
// popup still dropping in or a number rising or fading away is not judged) and
// notes each one that does not fit where it is drawn: too close to or off the
// screen's sides, or outside the frame it sits in (the smallest level tile,
// window, message, hint or description box related to it under its centre, with
// a small gap each side).
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace captiontest {

class CaptionCheck {
 public:
  // Checks what the running scene shows now; `where` names the moment in reports.
  void sample(const std::string& where);

  // "font 'text' at where: reason", once per font and text.
  std::vector<std::string> problems() const;
  // Every distinct font and text seen at rest.
  size_t captionsSeen() const { return seen_.size(); }
  bool saw(const std::string& text) const;

 private:
  std::map<std::string, std::string> problems_;  // font + text -> report
  std::map<std::string, std::string> seen_;      // font + text -> text
  struct Look {
    float left = 0, bottom = 0;
    int opacity = -1;
  };
  std::map<const engine::Node*, Look> previous_;  // how each label looked last time

  // True when the label is where it was at the previous look and no fainter (a
  // caption that pulses is judged while it brightens).
  bool still(const engine::Node* node, const Look& now);
};

}  // namespace captiontest
