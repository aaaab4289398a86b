#pragma once
// Looks at every caption the running scene shows (bitmap-font labels that are
// visible, not faded out, and where they were at the last look: a popup still
// dropping in or a number floating away is not judged) and notes each one that
// does not fit where it is drawn: too close to or off the screen's sides, or
// outside the frame it sits in (the smallest level tile, window, message, hint or
// description box related to it under its centre, with a small gap each side).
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
  std::map<const engine::Node*, std::pair<float, float>> previous_;  // where each label was

  // True when the label is where it was at the previous look.
  bool still(const engine::Node* node, float left, float bottom);
};

}  // namespace captiontest
