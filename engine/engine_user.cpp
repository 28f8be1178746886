// The current user's preferences and the launchers, as the engine uses them.
#include "engine/engine.h"
#include "engine/launcher_user.h"
#include "engine/prefs.h"

namespace {

// What the preferences record asks of the engine.
class EnginePrefsHost : public PrefsHost {
public:
    explicit EnginePrefsHost(CZebEngine& engine) : m_engine(engine) {}

    std::uint8_t* GetGameBlock(std::int16_t* length) override {
        return m_engine.GameBlockForPrefs(length);
    }
    void ResetGameBlock() override { m_engine.ResetGameBlock(); }
    bool IsNetworkInstall() override { return m_engine.InstalledOnNetwork(); }
    // Either sign is enough: a launcher desktop that is active as a child, or the engine running
    // under a network launcher.
    bool IsLauncherActive() override {
        return m_engine.ChildDesktopActive() || m_engine.IsNetworkLauncher();
    }
    // Writes folder only when a launcher user is found; on false the caller's string keeps what it
    // held.
    bool GetLauncherUserFolder(std::string* folder) override {
        char name[64] = {};
        char path[260] = {};
        const std::int32_t found = LauncherUser(EngineLauncherState(m_engine))
                                       .GetLauncherUser(name, sizeof name, path, sizeof path);
        if (found == 0) {
            return false;
        }
        *folder = path;
        return true;
    }
    std::string GetProgramFolder() override { return m_engine.ProgramFolder(); }
    std::string GetShortName() override { return m_engine.ShortName(); }
    std::string GetTitle() override { return m_engine.Caption(); }

private:
    CZebEngine& m_engine;
};

} // namespace

// The record is built on the host, through which it asks for the game block and the folders, so
// the host has to be made first.
void CZebEngine::CreatePrefs() {
    m_prefsHost = std::make_unique<EnginePrefsHost>(*this);
    m_prefs = std::make_unique<CPrefs>(*m_prefsHost);
}

// Reached from the record through EnginePrefsHost::GetGameBlock. During teardown a null block
// comes with the remembered length, so null here does not imply a length of 0.
std::uint8_t* CZebEngine::GameBlockForPrefs(std::int16_t* length) {
    if (m_destroying) {
        // The game's object and its block are gone: the record is saved over the block
        // stored in the file, which stays as it was.
        *length = m_gameBlockLength;
        return nullptr;
    }
    return GetGameBlock(length);
}

void CZebEngine::FindLauncher() {
    // Zero-filled, so a search that writes nothing leaves an empty path, which then replaces the
    // one kept before.
    char swapFile[260] = {};
    m_launcherActive = LauncherUser::FindLauncherSwapFile(swapFile, sizeof swapFile);
    m_launcherSwapFile = swapFile;
}

void CZebEngine::SetDefaultPrefs() {
    m_prefs->SetDefaults();
}

void CZebEngine::LoadPrefs() {
    m_prefs->Load();
}

void CZebEngine::SavePrefs() {
    m_prefs->Save();
}

// Fills the game's live block in place. A game without a block, or with a length of 0 or less, is
// skipped.
void CZebEngine::ReloadGameBlock() {
    std::int16_t length = 0;
    std::uint8_t* block = GetGameBlock(&length);
    if (block != nullptr && length > 0) {
        m_prefs->ReadGameBlock(nullptr, block, length);
    }
}

// Like the other flag queries below, this reads the record directly, so CreatePrefs must have run
// before.
bool CZebEngine::PrefsAllowExit() const {
    return m_prefs->m_exitAllowed != 0;
}

bool CZebEngine::PrefsAllowPrint() const {
    return m_prefs->m_printingAllowed != 0;
}

bool CZebEngine::PrefsMiddleButton() const {
    return m_prefs->m_middleButton != 0;
}

bool CZebEngine::PrefsEntrySound() const {
    return m_prefs->m_entrySound != 0;
}
