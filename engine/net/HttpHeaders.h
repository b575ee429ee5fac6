#pragma once
// HTTP header fields in arrival order, looked up by name without regard to case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Field> fields) : fields_(fields) {}

  void add(std::string name, std::string value);
  void clear() { fields_.clear(); }

  // The first field with this name.
  [[nodiscard]] std::optional<std::string_view> find(std::string_view name) const;
  [[nodiscard]] bool has(std::string_view name) const { return find(name).has_value(); }
  // Every value of a repeated field, in order.
  [[nodiscard]] std::vector<std::string_view> findAll(std::string_view name) const;

  [[nodiscard]] const std::vector<Field>& fields() const { return fields_; }
  [[nodiscard]] bool empty() const { return fields_.empty(); }
  [[nodiscard]] size_t size() const { return fields_.size(); }

  // Parses one raw response header line ("Name: value\r\n"); false when it is not a field.
  bool addRawLine(std::string_view line);

 private:
  std::vector<Field> fields_;
};

[[nodiscard]] bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
