// The small dialogs of the adult options: the scanning options, the apply-to-all question,
// the topics picture of a ladder, the name dialogs of the users page and the credits picture.
#pragma once

#include "platform/device_mode.h"
#include "shell/stepple_ladders.h"

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CBitmapSlider;
class CNameEdit;
class CTickSlider;
class QComboBox;
class QRadioButton;

// Gives a dialog the program's dialog colours (background and text).
void ApplyDialogColors(QWidget* widget);

// "Single Switch Input Options": the scan rate (0..28, eight labelled ticks) and the
// progression. The values change only through "OK".
class CSwitchOptionsDlg : public QDialog {
    Q_OBJECT
public:
    CSwitchOptionsDlg(int progression, int rate, QWidget* parent = nullptr);
    int Progression() const { return m_progression; }
    int Rate() const { return m_rate; }
    CTickSlider* RateSlider() const { return m_slider; }

    void accept() override;

private:
    int m_progression;
    int m_rate;
    CTickSlider* m_slider;
    QRadioButton* m_automatic;
    QRadioButton* m_switchActivated;
};

// "Apply Settings Confirmation": "&Yes" accepts, "&No" and Escape reject.
class CApplyAllDlg : public QDialog {
    Q_OBJECT
public:
    explicit CApplyAllDlg(QWidget* parent = nullptr);
};

// The topics of one ladder in a picture: a click or a drag along it picks a topic, and "OK"
// moves the ladder to it.
class CSteppleTopicsDlg : public QDialog {
    Q_OBJECT
public:
    CSteppleTopicsDlg(const QString& caption, QWidget* parent, CBitmapSlider* ladder,
                      int basePicture, int highlightPicture);
    void SetTopics(int left, int right, const std::vector<std::int32_t>& rows);
    const CSteppleTopicsLayout& Layout() const { return m_layout; }
    // The picture's place in the dialog.
    QRect PictureArea() const;

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void HitTest(QPoint at);

    CBitmapSlider* m_ladder;
    QPixmap m_base;
    QPixmap m_highlight;
    CSteppleTopicsLayout m_layout;
    QWidget* m_canvas;
};

// "Add User" and "Rename User": a name edit of at most 15 characters. "OK" checks the name
// (CheckNewUserName against the listed names) and hands it to commit; the dialog closes only
// when commit succeeds.
class CUserNameDlg : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Add, Rename };
    using Commit = std::function<bool(const std::string& name)>;

    CUserNameDlg(Kind kind, std::vector<std::string> taken, Commit commit,
                 QWidget* parent = nullptr);
    CNameEdit* Edit() const { return m_edit; }
    void accept() override;

private:
    Kind m_kind;
    std::vector<std::string> m_taken;
    Commit m_commit;
    CNameEdit* m_edit;
};

// The credits: bitmap 102, 640 x 480, in a borderless modal window that a key or a button
// release closes. Without the picture nothing is shown.
class CCreditsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCreditsDlg(QWidget* parent = nullptr);
    bool HasPicture() const { return !m_picture.isNull(); }
    // Runs the dialog when there is a picture; answers whether it was shown.
    bool Run();

protected:
    // The dialog holds the mouse while it is up, so a release anywhere closes it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

// What print setup gives: our device-mode settings and the printer's driver, name and port.
struct PrinterChoice {
    platform::DeviceModeBytes deviceMode{};
    std::string driver;
    std::string device;
    std::string port;
};

// Print setup: a printer the system knows and the page orientation, starting from the stored
// settings. "OK" gives the choice; "Cancel", or a system without printers, gives nothing.
class CPrintSetupDlg : public QDialog {
    Q_OBJECT
public:
    CPrintSetupDlg(const platform::DeviceModeBytes& current, QWidget* parent = nullptr);
    bool HasPrinters() const;
    PrinterChoice Choice() const;

private:
    QComboBox* m_printers;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

std::optional<PrinterChoice> RunPrintSetup(const platform::DeviceModeBytes& current,
                                           QWidget* parent);
