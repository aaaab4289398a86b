/*
 * Turns a brace pattern into concrete names and puts the captured choices into other text. expand
 * walks the pattern left to right with a list of partial results, which each group multiplies by
 * its choices; substitute works on the captures recorded along the way. Results are appended to
 * out only once the entire pattern has been read, so a failed call leaves out as it was.
 */
#include "PatternExpander.h"

#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {

// Both bounds must be plain digits, so "-1..3" and "a..c" are refused. On failure nothing has been
// added to out.
bool parseRange(const std::string& body, std::vector<std::string>& out) {
  const size_t dots = body.find("..");
  if (dots == std::string::npos || dots == 0 || dots + 2 >= body.size()) return false;
  const std::string from = body.substr(0, dots);
  const std::string to = body.substr(dots + 2);
  for (const std::string& part : {from, to}) {
    for (char c : part) {
      if (c < '0' || c > '9') return false;
    }
  }
  const long first = std::strtol(from.c_str(), nullptr, 10);
  const long last = std::strtol(to.c_str(), nullptr, 10);
  if (last < first || last - first > 10000) return false;
  // Padding needs a leading zero and at least two digits: "08..10" gives 08, 09, 10, while "0..3"
  // stays unpadded.
  const int width = from.size() > 1 && from[0] == '0' ? static_cast<int>(from.size()) : 0;
  for (long n = first; n <= last; ++n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, n);
    out.emplace_back(buffer);
  }
  return true;
}

std::vector<std::string> splitAlternatives(const std::string& body) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = body.find(',', start);
    // For the last piece comma is npos, so the length runs past the end and substr takes the rest.
    // Empty pieces are kept: "a,," gives "a" and two empty strings.
    parts.push_back(body.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

bool PatternExpander::expand(const std::string& pattern, std::vector<Expansion>& out, std::string& error) {
  // One empty expansion to grow from; a pattern without braces therefore gives exactly one result.
  std::vector<Expansion> partial{Expansion{}};
  size_t pos = 0;
  while (pos < pattern.size()) {
    const size_t open = pattern.find('{', pos);
    const size_t stray = pattern.find('}', pos);
    // npos is the largest size_t, so this holds only when a '}' comes before the next '{'.
    if (stray < open) {
      error = "unmatched '}' in \"" + pattern + "\"";
      return false;
    }
    const std::string literal = pattern.substr(pos, open - pos);
    for (Expansion& e : partial) e.text += literal;
    if (open == std::string::npos) break;
    const size_t close = pattern.find('}', open);
    if (close == std::string::npos || pattern.find('{', open + 1) < close) {
      error = "unbalanced '{' in \"" + pattern + "\"";
      return false;
    }
    const std::string body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    if (body.find(',') == std::string::npos) {
      if (!parseRange(body, choices)) {
        error = "brace group {" + body + "} is neither a list nor a range in \"" + pattern + "\"";
        return false;
      }
    } else {
      choices = splitAlternatives(body);
    }
    std::vector<Expansion> next;
    next.reserve(partial.size() * choices.size());
    for (const Expansion& e : partial) {
      for (const std::string& choice : choices) {
        Expansion grown = e;
        grown.text += choice;
        grown.captures.push_back(choice);
        next.push_back(std::move(grown));
      }
    }
    partial = std::move(next);
    pos = close + 1;
  }
  out.insert(out.end(), partial.begin(), partial.end());
  return true;
}

std::string PatternExpander::substitute(const std::string& text, const std::vector<std::string>& captures) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '$') {
        result += '$';
        ++i;
        continue;
      }
      if (next >= '1' && next <= '9') {
        const size_t index = static_cast<size_t>(next - '1');
        // A number beyond the recorded groups is replaced by nothing.
        if (index < captures.size()) result += captures[index];
        ++i;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

}  // namespace assetgen
