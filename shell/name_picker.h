// The sign-in overlay: a panel listing the users, with scroll buttons, an OK button and, when
// children may add themselves, a field to type a new name. While it is open it takes over the
// current module's whole callback record (kit/module_overlay.h, so no other overlay opens over
// it); closing puts the record back, makes the chosen user the current one and hands the name
// to a closing callback. Its look comes from an IN# layout item.
#pragma once

#include "engine/module_procs.h"
#include "kit/byte_string.h"
#include "kit/module_overlay.h"
#include "shell/users.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CBitmapFont;
class CEntryField;
class CTextBox;
class CZebAnim;

class CNamePicker {
public:
    using ClosingCallback = void (*)(std::string_view name);

    // Sound and spot numbers the layout does not give.
    static constexpr std::int16_t kEntrySpot = 50;
    static constexpr std::int32_t kDoubleClickTicks = 30;

    CNamePicker();
    ~CNamePicker();
    CNamePicker(const CNamePicker&) = delete;
    CNamePicker& operator=(const CNamePicker&) = delete;

    // Opens the overlay over the live record with layout item layoutId. False, with nothing
    // changed, when the layout is missing or too short; the caller deletes the object then.
    bool Open(ModuleProcs* record, std::int16_t layoutId, ClosingCallback onClose);
    void Close();

    // The open overlay, null when none.
    static CNamePicker* Current();

    std::int32_t Selected() const { return m_selected; }
    std::int32_t FirstRow() const { return m_first; }
    std::int32_t Rows() const { return m_rows; }
    std::int32_t NameCount() const { return static_cast<std::int32_t>(m_names.size()); }
    const std::string& Name(std::int32_t i) const { return m_names[static_cast<std::size_t>(i)]; }
    bool CanType() const { return m_canType; }
    bool ListMode() const { return m_listMode; }
    CEntryField* Entry() const { return m_entry.get(); }
    CZebAnim* OkButton() const { return m_ok; }
    CZebAnim* ScrollUp() const { return m_scrollUp; }
    CZebAnim* ScrollDown() const { return m_scrollDown; }
    // The text box of visible row r.
    const CTextBox& Row(std::int32_t r) const { return *m_rowBoxes[static_cast<std::size_t>(r)]; }

    // The callbacks it installs.
    static std::int16_t OnAnimClick(CZebAnim* anim, std::int16_t picture);
    static std::int16_t OnKey(std::int32_t key);
    static void OnIdle();
    static void OnNotify(std::int16_t code);
    static void OnEntrySpot(std::int16_t id);

private:
    // The IN# layout item.
    struct Layout;

    // The layout and its allowed characters; nothing when the item is missing or too short.
    std::optional<Layout> ReadLayout(std::int16_t layoutId);
    void PlayScripts(std::int16_t first, std::int16_t second);
    void BuildRows(const Layout& layout);
    void ScrollTo(std::int32_t index, bool updateArrows);
    void ScrollBy(std::int32_t delta);
    void UpdateArrows();
    void Select(std::int32_t index);
    void SetRowColour(std::int32_t index, std::int16_t colour);
    void SetListMode(bool on);
    std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    void Key(std::int32_t key);
    void Accept(bool pressedLook);
    // Tries the typed name; true when it may be accepted (selected as a new or existing user).
    bool TryTypedName();
    void AddScanTargets();
    void FollowMouse();
    // Closes, deletes and forgets the open overlay once it is done.
    static void FinishIfDone();
    // Frees the overlay's pictures, boxes and lists.
    void FreeParts();
    // The module is left while the overlay is open (the program ends): the overlay goes
    // without choosing anyone, and the module's own Exit runs after it.
    void LeaveWithModule();

    CZebAnim* m_panel{nullptr};
    CZebAnim* m_ok{nullptr};
    CZebAnim* m_scrollUp{nullptr};
    CZebAnim* m_scrollDown{nullptr};
    CZebAnim* m_entryFrame{nullptr};
    CZebAnim* m_listCue{nullptr};
    CZebAnim* m_entryCue{nullptr};
    std::int16_t m_scrollUpPicture{2};
    std::int16_t m_scrollDownPicture{2};
    std::int16_t m_okPicture{2};
    std::int16_t m_listCuePicture{2};
    std::int16_t m_entryCuePicture{2};
    std::int16_t m_rowColour{0};
    std::int16_t m_selectedColour{0};
    std::int32_t m_rows{0};
    std::int16_t m_rowHeight{0};
    std::int16_t m_listLeft{0};
    std::int16_t m_listTop{0};
    std::int16_t m_listBottom{0};
    std::int32_t m_selected{0};
    std::int32_t m_first{-1};
    std::int16_t m_existsSound{0};
    std::int16_t m_closingScripts[2]{-1, -1};
    bool m_done{false};
    bool m_canType{false};
    bool m_listMode{true};
    // Its hold on the module's whole record and on the adult-options and Ctrl+Q keys.
    CModuleOverlay m_overlay;
    ClosingCallback m_onClose{nullptr};
    std::unique_ptr<CBitmapFont> m_font;
    std::vector<std::unique_ptr<CTextBox>> m_rowBoxes;
    std::vector<std::unique_ptr<CStyledString>> m_rowTexts;
    std::vector<std::string> m_names;
    std::string m_openingName;
    std::unique_ptr<CEntryField> m_entry;
    std::vector<std::int16_t> m_allowed;
    std::unique_ptr<CUserList> m_users;
};

// The AnimClick callback while the overlay is open.
std::int16_t NamePickerClick(CZebAnim* anim, std::int16_t picture);
