#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of an XML property list: a dictionary (keys in file order), an array,
// or a scalar. Reading never throws: a malformed document gives null and a reason.
class Plist {
 public:
  enum class Kind { Dict, Array, String, Integer, Real, Bool, Date, Data };

  // Parses a whole document (<plist> around one value, or a bare value).
  static std::unique_ptr<Plist> parse(const std::string& xml, std::string* error = nullptr);
  // Resolves the name through FileUtils, reads and parses it.
  static std::unique_ptr<Plist> readFile(const std::string& name, std::string* error = nullptr);

  Kind kind() const { return kind_; }
  bool isDict() const { return kind_ == Kind::Dict; }
  bool isArray() const { return kind_ == Kind::Array; }

  // Dictionary: value of a key or null; keys in the order they appear.
  const Plist* find(const std::string& key) const;
  const std::vector<std::string>& keys() const { return keys_; }
  // Dictionary entries or array elements.
  size_t size() const { return kind_ == Kind::Dict ? keys_.size() : items_.size(); }
  // Array element, or the value of the i-th key of a dictionary.
  const Plist* at(size_t i) const;

  // Scalars. text(): string and date text, decoded bytes of data.
  const std::string& text() const { return text_; }
  int64_t integer() const { return integer_; }
  double number() const { return kind_ == Kind::Integer ? static_cast<double>(integer_) : real_; }
  bool boolean() const { return boolean_; }

  // Convenience for dictionaries: the string / number / bool under a key, or the fallback.
  std::string stringFor(const std::string& key, const std::string& fallback = {}) const;
  double numberFor(const std::string& key, double fallback = 0) const;
  bool boolFor(const std::string& key, bool fallback = false) const;

  explicit Plist(Kind kind) : kind_(kind) {}

 private:
  friend class PlistReader;
  Kind kind_;
  std::vector<std::string> keys_;                  // Dict
  std::map<std::string, size_t> index_;            // Dict: key -> position in items_
  std::vector<std::unique_ptr<Plist>> items_;      // Dict values (key order) / Array
  std::string text_;
  int64_t integer_ = 0;
  double real_ = 0;
  bool boolean_ = false;
};

}  // namespace engine
