// Message filling and the error-box text rule.
#include "runtime/error.h"

namespace runtime {

std::string fill_message(std::string_view pattern, std::string_view name) {
  std::string out(pattern);
  if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, name);
  return out;
}

std::string error_box_text(std::string_view message) {
  std::string out(message);
  // UTF-8 continuation and lead bytes are all above '.', so looking at the
  // last byte is the same as looking at the last character.
  if (out.empty() || static_cast<unsigned char>(out.back()) > '.') out += '.';
  return out;
}

}  // namespace runtime
