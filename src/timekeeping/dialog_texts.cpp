// Loading and storing the dialogs' field texts.
#include "timekeeping/dialog_texts.h"

#include "runtime/error.h"
#include "toolkit/application.h"
#include "toolkit/settings_store.h"

namespace timekeeping {

// Copies texts between a dialog's fields and the settings key, which a toolkit::OpenKey guards
// during each loop. Loading gives up quietly when the key cannot be opened, while storing catches
// runtime::Error itself and reports it.
void load_field_texts(toolkit::Form& dialog, std::initializer_list<FieldValue> fields) {
  toolkit::SettingsStore& store = dialog.application().services().settings;
  if (!store.open_read_only(toolkit::kSettingsKey)) return;
  toolkit::OpenKey key(store);
  for (const FieldValue& f : fields)
    f.edit->set_text(store.value_exists(f.name) ? store.read_string(f.name) : std::string());
}

void store_field_texts(toolkit::Form& dialog, std::initializer_list<FieldValue> fields) {
  toolkit::SettingsStore& store = dialog.application().services().settings;
  try {
    store.open_or_create(toolkit::kSettingsKey);
    toolkit::OpenKey key(store);
    // A throw here skips the remaining fields and goes to the handler below.
    for (const FieldValue& f : fields) store.write_string(f.name, f.edit->text());
    key.close();
  } catch (const runtime::Error& e) {
    dialog.application().report(e);
  }
}

}  // namespace timekeeping
