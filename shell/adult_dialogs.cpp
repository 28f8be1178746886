/*
 * Builds the small modal dialogs of the adult options in code and turns what the user picks into
 * values for the caller. The dialogs with widgets lay them out in their constructors, and OK and
 * Cancel run through accept() and reject(). Where a result must be taken or checked, accept() is
 * overridden to do it before the dialog closes. Some results wait in the dialog to be read after
 * exec(), as the scan options and the printer choice do. Others go out at once: the topics picture
 * moves the ladder slider it was given, and the name dialog calls its commit function.
 */
#include "shell/adult_dialogs.h"

#include "platform/message_box.h"
#include "shell/adult_controls.h"
#include "shell/dialog_colors.h"
#include "shell/string_table.h"
#include "shell/users.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Red sits in the low byte and blue in the third, the reverse of the usual RGB notation.
// 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromColorRef(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A picture-sized area that passes its mouse events and painting to the dialog.
class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(QWidget* parent) : QWidget(parent) {
        // The mouse events then reach the dialog with positions in the dialog's coordinates, which
        // is why HitTest takes off the canvas's corner.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The canvas is larger than the picture; OriginX and OriginY tell where in it the picture
        // lies.
        setFixedSize(CSteppleTopicsLayout::kPictureWidth + 20,
                     CSteppleTopicsLayout::kPictureHeight + 40);
    }
};

} // namespace

// Works on a copy of the widget's palette and changes two roles only. Child widgets without
// colours of their own inherit them, so one call on the dialog also colours its labels.
void ApplyDialogColors(QWidget* widget) {
    const DialogColors colours = GetDialogColors();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, FromColorRef(colours.background));
    palette.setColor(QPalette::WindowText, FromColorRef(colours.text));
    widget->setPalette(palette);
    // Lets Qt fill the widget with the Window colour before its paintEvent, also when the widget
    // is not a window of its own.
    widget->setAutoFillBackground(true);
}

// ---- CSwitchOptionsDlg ----

CSwitchOptionsDlg::CSwitchOptionsDlg(int progression, int rate, QWidget* parent)
    : QDialog(parent), m_progression(progression), m_rate(rate) {
    setWindowTitle(QStringLiteral("Single Switch Input Options"));
    ApplyDialogColors(this);
    auto* layout = new QVBoxLayout(this);
    auto* rateGroup = new QGroupBox(QStringLiteral("Scan Rate"), this);
    auto* rateLayout = new QVBoxLayout(rateGroup);
    m_slider = new CTickSlider(rateGroup);
    // The numeric object names identify the controls to code that looks them up with findChild, so
    // they must stay as they are when the layout changes.
    m_slider->setObjectName(QStringLiteral("1008"));
    m_slider->setFixedSize(260, 48);
    rateLayout->addWidget(m_slider);
    layout->addWidget(rateGroup);

    auto* progressionGroup = new QGroupBox(QStringLiteral("Scan Progression"), this);
    auto* progressionLayout = new QVBoxLayout(progressionGroup);
    m_automatic = new QRadioButton(QStringLiteral("Automatic"), progressionGroup);
    m_automatic->setObjectName(QStringLiteral("1014"));
    m_switchActivated = new QRadioButton(QStringLiteral("Switch Activated"), progressionGroup);
    m_switchActivated->setObjectName(QStringLiteral("1015"));
    progressionLayout->addWidget(m_automatic);
    progressionLayout->addWidget(m_switchActivated);
    layout->addWidget(progressionGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The slider keeps the place of one without labels: the labels come on after it is made.
    m_slider->Create(0, 28, 0, 4, false);
    // A rate outside 0 to 28 is refused by SetPos and leaves the slider at the 0 it was created
    // with.
    m_slider->SetPos(rate, false);
    m_slider->SetLabels(true);
    // A progression other than 0 or 1 leaves both buttons clear, and accept() then reports -1
    // unless the user picks one.
    m_automatic->setChecked(progression == 0);
    m_switchActivated->setChecked(progression == 1);
}

// The two members change only here. After "Cancel" they still hold what the constructor was given,
// so the caller can read Progression() and Rate() without looking at the result of exec().
void CSwitchOptionsDlg::accept() {
    m_progression = m_automatic->isChecked() ? 0 : (m_switchActivated->isChecked() ? 1 : -1);
    m_rate = m_slider->GetPos();
    QDialog::accept();
}

// ---- CApplyAllDlg ----

CApplyAllDlg::CApplyAllDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Apply Settings Confirmation"));
    ApplyDialogColors(this);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Are you sure you wish to apply these settings to all users?"), this);
    text->setObjectName(QStringLiteral("1090"));
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("1"));
    // Enter answers "Yes" while the focus is not on the other button.
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("2"));
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- CSteppleTopicsDlg ----

CSteppleTopicsDlg::CSteppleTopicsDlg(const QString& caption, QWidget* parent, CBitmapSlider* ladder,
                                     int basePicture, int highlightPicture)
    : QDialog(parent), m_ladder(ladder), m_base(LoadShellPicture(basePicture)),
      m_highlight(LoadShellPicture(highlightPicture)) {
    // The ladder is borrowed from the page: the dialog reads and moves it but does not own it, so
    // the slider has to outlive the dialog.
    setWindowTitle(caption);
    ApplyDialogColors(this);
    auto* layout = new QVBoxLayout(this);
    m_canvas = new PictureCanvas(this);
    layout->addWidget(m_canvas, 0, Qt::AlignHCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// To be called before the dialog is run. The layout also gets the ladder's present position, so
// the picture starts from where the slider stands.
void CSteppleTopicsDlg::SetTopics(int left, int right, const std::vector<std::int32_t>& rows) {
    m_layout.SetTopics(left, right, rows, m_ladder->GetPos());
    update();
}

// The canvas is a direct child, so its geometry is already in the dialog's coordinates. The
// layout's origins count from the canvas's corner and are added to it; painting uses the result as
// it is.
QRect CSteppleTopicsDlg::PictureArea() const {
    const QRect canvas = m_canvas->geometry();
    return QRect(canvas.x() + CSteppleTopicsLayout::OriginX(canvas.width()),
                 canvas.y() + CSteppleTopicsLayout::OriginY(canvas.height()),
                 CSteppleTopicsLayout::kPictureWidth + 1, CSteppleTopicsLayout::kPictureHeight + 2);
}

// The layout works out a ladder position from the ladder's lowest one, so the range is asked for
// first. "Cancel" does not come through here and leaves the slider alone.
void CSteppleTopicsDlg::accept() {
    int minimum = 0;
    int maximum = 0;
    m_ladder->GetRange(&minimum, &maximum);
    m_ladder->SetPos(m_layout.LadderPosition(minimum), true);
    QDialog::accept();
}

// Draws the base picture whole and then the highlighted bands over it. The canvas lies on top but
// paints nothing itself, so the dialog's drawing shows through.
void CSteppleTopicsDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect area = PictureArea();
    painter.drawPixmap(area.topLeft(), m_base, QRect(0, 0, area.width(), area.height()));
    for (const auto& band : m_layout.Highlight()) {
        // One rectangle serves as source and as offset, so both pictures must match pixel for
        // pixel. A band at 10, 40 is cut from 10, 40 of the highlight picture and lands 10 right
        // of and 40 below the area's corner.
        const QRect source(band.x, band.y, band.width, band.height);
        painter.drawPixmap(area.topLeft() + source.topLeft(), m_highlight, source);
    }
}

// Takes a point in dialog coordinates and hands it to the layout relative to the canvas, with the
// canvas's size so that the layout can find the picture in it. The dialog is repainted only when
// the layout answers non-zero.
void CSteppleTopicsDlg::HitTest(QPoint at) {
    const QRect canvas = m_canvas->geometry();
    const QPoint local = at - canvas.topLeft();
    if (m_layout.HitTest(local.x(), local.y(), canvas.width(), canvas.height()) != 0) {
        update();
    }
}

void CSteppleTopicsDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        HitTest(event->position().toPoint());
    }
}

void CSteppleTopicsDlg::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are tested instead. This is
    // what makes a drag along the picture follow the pointer.
    if ((event->buttons() & Qt::LeftButton) != 0) {
        HitTest(event->position().toPoint());
    }
}

// The point of release is tested too, so the end of a fast drag counts even if no move event came
// for it.
void CSteppleTopicsDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        HitTest(event->position().toPoint());
    }
}

// ---- CUserNameDlg ----

CUserNameDlg::CUserNameDlg(Kind kind, std::vector<std::string> taken, Commit commit,
                           QWidget* parent)
    : QDialog(parent), m_kind(kind), m_taken(std::move(taken)), m_commit(std::move(commit)) {
    const bool adding = kind == Kind::Add;
    setWindowTitle(adding ? QStringLiteral("Add User") : QStringLiteral("Rename User"));
    ApplyDialogColors(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(adding ? QStringLiteral("User Name:") : QStringLiteral("Rename As:"), this));
    m_edit = new CNameEdit(this);
    m_edit->setObjectName(adding ? QStringLiteral("1152") : QStringLiteral("1054"));
    // This limits typing and pasting in the edit; accept() still handles a TooLong answer from the
    // check of its own accord.
    m_edit->setMaxLength(static_cast<int>(kMaxNewUserNameChars));
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(this);
    buttons
        ->addButton(adding ? QStringLiteral("&OK") : QStringLiteral("OK"),
                    QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(adding ? QStringLiteral("&Cancel") : QStringLiteral("Cancel"),
                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Overrides the OK path so that the dialog closes only after a good name and a successful commit.
// Every return before that leaves it open with the typed text in place. A blank name is turned
// down without a message.
void CUserNameDlg::accept() {
    const UserNameCheck check = CheckNewUserName(m_edit->text().toStdString(), m_taken);
    const std::string title = LoadStringResource(strings::kProductTitle).value_or("");
    const std::string dialogCaption = m_kind == Kind::Add ? "Add User" : "Rename User";
    const auto tell = [](const std::string& text, const std::string& caption) {
        platform::MessageBox(platform::kNoWindow, text, caption,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
    };
    const auto text = [](std::uint32_t id) { return LoadStringResource(id).value_or(""); };
    switch (check.problem) {
    case UserNameProblem::Blank:
        return;
    case UserNameProblem::TooLong:
        tell(text(strings::kNameTooLong), title);
        return;
    case UserNameProblem::BadCharacter:
        tell(text(strings::kNameBadCharacter), dialogCaption);
        // The whole name is selected and focused again, so that the next key typed replaces it.
        m_edit->selectAll();
        m_edit->setFocus();
        return;
    case UserNameProblem::Undrawable:
        // This message has the offending character put into it, taken from the check's result.
        tell(FormatStringResource(strings::kNameCannotBeShown, check.character), dialogCaption);
        m_edit->selectAll();
        m_edit->setFocus();
        return;
    case UserNameProblem::Taken:
        tell(text(strings::kNameTaken), "New User");
        return;
    case UserNameProblem::None:
        break;
    }
    // The name passed on is the one the check gives back, not the edit's raw text. The commit
    // function does its work, and reports its own errors, while the dialog is still up; on false
    // the user can try another name.
    if (m_commit(check.name)) {
        QDialog::accept();
    }
}

// ---- CCreditsDlg ----

CCreditsDlg::CCreditsDlg(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_picture(LoadShellPicture(102)) {
    setFixedSize(640, 480);
}

// Tests the picture first, since without one the user would face an empty borderless window. The
// answer tells whether the credits were shown, not how they were closed.
bool CCreditsDlg::Run() {
    if (!HasPicture()) {
        return false;
    }
    exec();
    return true;
}

void CCreditsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The grab comes after the base class has handled the showing, when the window is up.
    grabMouse();
}

void CCreditsDlg::hideEvent(QHideEvent* event) {
    // The mouse is let go before the window is gone; hideEvent runs however the dialog closes, so
    // each grab is paired with a release.
    releaseMouse();
    QDialog::hideEvent(event);
}

void CCreditsDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// The key itself does not matter: Escape, too, ends here as an accept.
void CCreditsDlg::keyPressEvent(QKeyEvent*) {
    accept();
}

// Only the left button counts, and on its release, so no release is left over for the window
// underneath.
void CCreditsDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        accept();
    }
}

// ---- CPrintSetupDlg ----

CPrintSetupDlg::CPrintSetupDlg(const platform::DeviceModeBytes& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Print Setup"));
    ApplyDialogColors(this);
    // Empty when the bytes hold no settings that can be decoded; the system's default printer and
    // landscape are then the starting point.
    const auto stored = platform::DecodeDeviceMode(current);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Printer:"), this));
    m_printers = new QComboBox(this);
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) {
        // The visible text is the printer's name and the item's data its make and model. Choice()
        // reads them back as device and driver.
        m_printers->addItem(printer.printerName(), printer.makeAndModel());
    }
    const QString wanted =
        stored ? QString::fromStdString(stored->printerName) : QPrinterInfo::defaultPrinterName();
    // findText gives -1 for a printer that is no longer installed, and the maximum turns that into
    // the first entry. With an empty list there is still no selection.
    m_printers->setCurrentIndex(std::max(0, m_printers->findText(wanted)));
    layout->addWidget(m_printers);
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientationLayout = new QVBoxLayout(orientation);
    m_portrait = new QRadioButton(QStringLiteral("Portrait"), orientation);
    m_landscape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    // Portrait is checked only when the stored settings say so; anything else starts as landscape.
    const bool portrait = stored && stored->orientation == platform::PageOrientation::Portrait;
    m_portrait->setChecked(portrait);
    m_landscape->setChecked(!portrait);
    layout->addWidget(orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool CPrintSetupDlg::HasPrinters() const {
    return m_printers->count() > 0;
}

// Builds the settings afresh from the controls: fields not set here keep the defaults of
// DeviceMode and do not come from the stored bytes. The printer's name goes both into the encoded
// settings and into device, so the two agree.
PrinterChoice CPrintSetupDlg::Choice() const {
    platform::DeviceMode mode;
    mode.orientation = m_portrait->isChecked() ? platform::PageOrientation::Portrait
                                               : platform::PageOrientation::Landscape;
    mode.printerName = m_printers->currentText().toStdString();
    PrinterChoice choice;
    choice.deviceMode = platform::EncodeDeviceMode(mode);
    choice.driver = m_printers->currentData().toString().toStdString();
    choice.device = mode.printerName;
    return choice;
}

// Without printers the dialog is not even shown, since the first test stops the second. The choice
// is read while the dialog still exists, because it comes straight from its widgets.
std::optional<PrinterChoice> RunPrintSetup(const platform::DeviceModeBytes& current,
                                           QWidget* parent) {
    CPrintSetupDlg dialog(current, parent);
    if (!dialog.HasPrinters() || dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}
