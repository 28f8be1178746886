/*
 * Shows Qt's file dialog for a chooser request and turns the outcome into an answer. RunFileDialog
 * copies the request's mode, folder, filters and name into the dialog, then blocks until the user
 * accepts or cancels. On accepting, the dialog subclass asks the caller's check first and stays
 * open if the name is refused.
 */
#include "platform/qt/file_dialog.h"

#include "platform/paths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace platform::qt {

namespace {

// Overriding accept() is what puts the check before closing. An empty check lets every name
// through, and only the first selected file is tested.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(QWidget* parent, FileNameCheck check)
        : QFileDialog(parent), m_check(std::move(check)) {}

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        // A folder typed into the name field is opened by the dialog itself.
        if (!files.isEmpty() && !QFileInfo(files.first()).isDir() && m_check &&
            !m_check(files.first().toStdString())) {
            return; // refused: the check has said why, and the dialog stays open
        }
        QFileDialog::accept();
    }

private:
    FileNameCheck m_check;
};

} // namespace

// A description "Paintings (*.bmp)" with pattern "*.rsc;*.dat" gives "Paintings (*.rsc *.dat)": Qt
// separates patterns by blanks, not semicolons.
std::string QtNameFilter(const FileFilter& filter) {
    std::string description = filter.description;
    if (!description.empty() && description.back() == ')') {
        const std::size_t open = description.rfind('(');
        if (open != std::string::npos) {
            description.erase(open);
        }
    }
    while (!description.empty() && description.back() == ' ') {
        description.pop_back();
    }
    std::string patterns = filter.pattern;
    for (char& c : patterns) {
        if (c == ';') {
            c = ' ';
        }
    }
    return description + " (" + patterns + ")";
}

FileChooserAnswer RunFileDialog(QWidget* parent, const FileChooserRequest& request,
                                const FileNameCheck& check) {
    CheckedFileDialog dialog(parent, check);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    const bool save = request.mode == FileChooserMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (const auto folder = mapPath(request.folder); folder && !request.folder.empty()) {
        dialog.setDirectory(QString::fromStdString(folder->string()));
    }
    QStringList filters;
    for (const FileFilter& filter : request.filters) {
        filters << QString::fromStdString(QtNameFilter(filter));
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The request counts filters from 1, the list from 0. A number out of range falls back to
        // the first filter.
        const int selected = request.selectedFilter >= 1 && request.selectedFilter <= filters.size()
                                 ? request.selectedFilter
                                 : 1;
        dialog.selectNameFilter(filters[selected - 1]);
    }
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name with "*" is a pattern and not a file, so it is not preselected.
    if (request.fileName.find('*') == std::string::npos) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }

    FileChooserAnswer answer;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        answer.confirmed = true;
        answer.path = dialog.selectedFiles().first().toStdString();
    }
    // The filter is reported after a cancel too; without filters indexOf gives -1 and the answer
    // is 1.
    const auto index = filters.indexOf(dialog.selectedNameFilter());
    answer.selectedFilter = index >= 0 ? static_cast<int>(index) + 1 : 1;
    return answer;
}

} // namespace platform::qt
