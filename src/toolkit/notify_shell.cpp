// The notify shell's default tip encoding: UTF-8.
#include "toolkit/notify_shell.h"

#include "toolkit/text_cut.h"

namespace toolkit {

std::string NotifyShell::tip_bytes(std::string_view utf8, std::size_t max_bytes) const {
  return std::string(cut_utf8(utf8, max_bytes));
}

}  // namespace toolkit
