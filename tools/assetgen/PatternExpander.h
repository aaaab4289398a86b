#pragma once
#include <string>
#include <vector>

namespace assetgen {

// One concrete name produced from a pattern, with the text each brace group
// chose (captures[0] is the first group), so that "$1" in other values can
// refer to it.
struct Expansion {
  std::string text;
  std::vector<std::string> captures;
};

// Expands brace groups in a name pattern:
//   {a,b,c}    one entry per alternative
//   {1..6}     numbers 1 to 6
//   {0001..08} numbers padded to the width of the first bound
// Groups combine left to right ("x{1..2}{a,b}" -> x1a x1b x2a x2b). Braces do
// not nest. Returns false with a message for an unbalanced or empty group.
class PatternExpander {
 public:
  static bool expand(const std::string& pattern, std::vector<Expansion>& out, std::string& error);

  // Replaces $1..$9 in text by the captures of an expansion; "$$" is a dollar.
  static std::string substitute(const std::string& text, const std::vector<std::string>& captures);
};

}  // namespace assetgen
