// The host's desk until the keypad entry's own operations are built: the raccoon behind its
// stall with its scenes and lip-synced speech, the keypad, and a one-line pad for times-table
// problems typed on the keypad or the keyboard. It answers to the keypad entry's names, so the
// controller changes only the type it holds when the entry takes over.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

class CHotSpotOrder;
class CKeypadPanel;
class CPlaceValueScene;
class CTradeProblem;
class CWorkPad;
class CZebAnim;

class CHostStandIn {
public:
    explicit CHostStandIn(CHotSpotOrder& order);
    CHostStandIn(const CHostStandIn&) = delete;
    CHostStandIn& operator=(const CHostStandIn&) = delete;
    ~CHostStandIn();

    std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    std::int16_t Key(std::int32_t key);

    // The stall rolls in; the controller waits for it.
    void PlayOpening();
    void SkipOpening();
    void OpenKeypad();
    void ShowKeypad();
    void HideKeypad();
    void ChangeOut();
    void ChangeIn();
    void PlayIdle();

    // Says the phrases one after another with the raccoon's mouth moving; stops after the first
    // one a click cuts short when clicks interrupt.
    void Say(std::span<const std::int16_t> phrases, bool clicksInterrupt);
    void MakePad(CTradeProblem* problem, CPlaceValueScene* scene);
    void PadNotify(std::int16_t) {}

    CWorkPad* Pad() const { return m_pad.get(); }
    CKeypadPanel* Keypad() const { return m_keypad.get(); }
    CZebAnim* HostAnim() const { return m_hostAnim; }
    CZebAnim* ForegroundAnim() const { return m_foregroundAnim; }

private:
    struct EndPicture {
        CZebAnim* anim;
        std::int16_t script;
        std::int16_t picture;
        std::int16_t x;
        std::int16_t y;
    };
    // Runs the scripts until every animation is done; a waiting click cuts them short, each
    // anim showing its end picture, and stays in the queue.
    static void PlaySkippable(std::span<const EndPicture> steps);
    // Handles the pad's reply to a key or a keypad press.
    void OnPadReply(std::int16_t reply);
    void Praise();

    CTradeProblem* m_problem{nullptr};
    CPlaceValueScene* m_scene{nullptr};
    std::unique_ptr<CWorkPad> m_pad;
    CZebAnim* m_foregroundAnim{nullptr};
    CZebAnim* m_standBackAnim{nullptr};
    CZebAnim* m_standAnim{nullptr};
    CZebAnim* m_hostAnim{nullptr};
    CZebAnim* m_mouthAnim{nullptr};
    std::unique_ptr<CKeypadPanel> m_keypad;
    bool m_firstChange{true};
};
