// The dialogs' field texts in the settings key: loaded at showing, stored at closing.
#pragma once

#include <initializer_list>
#include <string_view>

#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace timekeeping {

// A field and its settings value.
struct FieldValue {
  std::string_view name;
  toolkit::Edit* edit;
};

// When the key exists, each field takes its stored text, an empty one when
// the value is missing; without the key the fields keep their texts.
void load_field_texts(toolkit::Form& dialog, std::initializer_list<FieldValue> fields);

// Stores each field's text as it stands, creating the key if needed. A
// failure goes to the error box here, so the dialog's close goes on: a
// window that stays on top must never be stuck on the screen.
void store_field_texts(toolkit::Form& dialog, std::initializer_list<FieldValue> fields);

}  // namespace timekeeping
