// The desktop's file dialog: Qt's own (not the desktop's native one, so that a refused name can
// keep it open) with the caller's name check run on accepting.
#pragma once

#include "platform/file_chooser.h"

class QWidget;

namespace platform::qt {

// "Paintings (*.rsc)" for Qt from a filter entry; a description that already ends in
// parentheses has them replaced by the entry's patterns.
std::string QtNameFilter(const FileFilter& filter);

// Shows the dialog modally over parent (may be null).
FileChooserAnswer RunFileDialog(QWidget* parent, const FileChooserRequest& request,
                                const FileNameCheck& check);

} // namespace platform::qt
