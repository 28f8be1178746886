// The desktop's file dialog: a refused name keeps it open, and what it answers.
#include "platform/qt/file_dialog.h"
#include "platform_qt/qt_test_application.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform::qt {
namespace {

// Types a name into the dialog's name field, as the user does.
void Type(QFileDialog& dialog, const std::string& name) {
    // The field is found by the object name it has in Qt's own dialog. If it is missing, the
    // assertion leaves this helper only, and the calling step goes on.
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromStdString(name));
}

class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("brel_file_dialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // Both files exist, so a refusal of wrong.txt comes from the check and not from a missing
        // file.
        for (const char* name : {"wrong.txt", "right.rsc"}) {
            std::ofstream(m_folder / name) << "x";
        }
    }
    ~FileDialogTest() override { std::filesystem::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / name).string(); }

    // Runs the dialog while `steps` act on it, one after another, once it shows.
    FileChooserAnswer run(const FileChooserRequest& request, const FileNameCheck& check,
                          std::vector<std::function<void(QFileDialog&)>> steps) {
        // RunFileDialog blocks until the dialog ends, so the steps run from a timer inside its
        // event loop. A tick does at most one step, and ticks before the dialog is the active
        // modal widget do nothing.
        std::size_t next = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && next < steps.size()) {
                // The index moves on before the step runs, so a tick that comes while a step is
                // still at work does not run that step again.
                steps[next++](*dialog);
            }
        });
        timer.start(10);
        return RunFileDialog(nullptr, request, check);
    }

    FileChooserRequest request() const {
        FileChooserRequest r;
        r.folder = m_folder.string();
        r.filters = {{"Texts (*.txt)", "*.txt"}, {"Paintings", "*.rsc"}};
        // Filters count from 1, so 2 is "Paintings" and 1 is "Texts".
        r.selectedFilter = 2;
        return r;
    }

private:
    std::filesystem::path m_folder;
};

TEST_F(FileDialogTest, ARefusedNameKeepsTheDialogOpenUntilOneIsAccepted) {
    std::vector<std::string> checked;
    bool stillOpenAfterRefusal = false;
    const auto check = [&](const std::string& p) {
        checked.push_back(p);
        return p.ends_with(".rsc");
    };
    const auto choose = [](std::string p) {
        // The path is copied into the step, because the step runs long after choose has returned.
        return [p](QFileDialog& dialog) {
            Type(dialog, p);
            // QFileDialog makes accept protected, while it is public in QDialog. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(dialog).accept();
        };
    };
    // The first name is refused, the second step looks at the dialog one tick later, and only the
    // third ends the run.
    const FileChooserAnswer answer =
        run(request(), check,
            {choose(path("wrong.txt")),
             [&](QFileDialog& dialog) { stillOpenAfterRefusal = dialog.isVisible(); },
             choose(path("right.rsc"))});
    EXPECT_TRUE(stillOpenAfterRefusal);
    EXPECT_EQ(checked, (std::vector<std::string>{path("wrong.txt"), path("right.rsc")}));
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.path, path("right.rsc"));
    EXPECT_EQ(answer.selectedFilter, 2);
}

TEST_F(FileDialogTest, CancelAnswersNothingAndChecksNothing) {
    bool checked = false;
    const FileChooserAnswer answer =
        run(request(), [&](const std::string&) { return checked = true; },
            {[](QFileDialog& dialog) { dialog.reject(); }});
    EXPECT_FALSE(answer.confirmed);
    EXPECT_TRUE(answer.path.empty());
    EXPECT_FALSE(checked);
}

TEST_F(FileDialogTest, ASaveGivesATypedNameTheDefaultExtensionAndTheChosenType) {
    FileChooserRequest save = request();
    save.mode = FileChooserMode::Save;
    save.defaultExtension = "rsc";
    // The null check means that any name is accepted. The added extension comes from
    // defaultExtension and not from the chosen type: with *.txt selected, "new" still becomes
    // new.rsc.
    const FileChooserAnswer answer = run(save, nullptr, {[&](QFileDialog& dialog) {
                                             dialog.selectNameFilter("Texts (*.txt)");
                                             Type(dialog, path("new"));
                                             static_cast<QDialog&>(dialog).accept();
                                         }});
    ASSERT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.path, path("new.rsc"));
    EXPECT_EQ(answer.selectedFilter, 1);
}

TEST(QtNameFilterTest, TheEntrysPatternsStandInParentheses) {
    struct Case {
        FileFilter filter;
        std::string expected;
    };
    // A description that already ends in its patterns is kept as it is instead of getting them
    // twice. The semicolon between patterns becomes a space, which is how Qt separates them.
    for (const Case& c : {Case{{"Paintings", "*.rsc"}, "Paintings (*.rsc)"},
                          Case{{"Paintings (*.rsc)", "*.rsc"}, "Paintings (*.rsc)"},
                          Case{{"All Files (*.*)", "*.*"}, "All Files (*.*)"},
                          Case{{"Pictures", "*.bmp;*.png"}, "Pictures (*.bmp *.png)"}}) {
        EXPECT_EQ(QtNameFilter(c.filter), c.expected) << c.filter.description;
    }
}

} // namespace
} // namespace platform::qt
