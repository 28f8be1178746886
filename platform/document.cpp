/*
 * Keeps one process-wide opener in a function static, which SetDocumentOpener swaps and
 * OpenDocument calls; an empty one makes OpenDocument answer false.
 */
#include "platform/document.h"

#include <utility>

namespace platform {
namespace {

DocumentOpener& TheOpener() {
    static DocumentOpener opener;
    return opener;
}

} // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    return std::exchange(TheOpener(), std::move(opener));
}

bool OpenDocument(const std::filesystem::path& document) {
    const DocumentOpener& opener = TheOpener();
    return opener ? opener(document) : false;
}

} // namespace platform
