// Opening a document (a help page) with the desktop's default application.
//
// The desktop back end installs an opener; tests install one that records the request.
// Without an opener nothing is opened.
#pragma once

#include <filesystem>
#include <functional>

namespace platform {

using DocumentOpener = std::function<bool(const std::filesystem::path&)>;

// Replaces the opener; answers the one before.
DocumentOpener SetDocumentOpener(DocumentOpener opener);
// False when there is no opener or it could not open the document.
bool OpenDocument(const std::filesystem::path& document);

} // namespace platform
