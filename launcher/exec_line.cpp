/*
 * Builds an argument vector from a desktop entry's Exec line without going through a shell. The
 * line is first split into words, and only then are field codes replaced, so a space in a path or
 * a name can't create another argument. Quoting is remembered for each word because the expansion
 * refuses field codes in quoted ones. One flag tracks whether the target has been placed, which
 * rules out a second target code and triggers appending when there was none.
 */
#include "launcher/exec_line.h"

#include "launcher/launch_names.h"

namespace vrnl {
namespace {

// One word of an Exec line, its field codes still in it.
struct ExecWord {
    std::string text;
    bool quoted{false};
};

// Splits on blanks outside quotes and returns nullopt when a quote stays open. For example, app "a
// b" %f gives three words: app, a b (marked quoted) and %f. While inQuotes is set, current holds a
// word, since a quote opens only after the word was created.
std::optional<std::vector<ExecWord>> SplitExecWords(std::string_view line) {
    std::vector<ExecWord> words;
    std::optional<ExecWord> current;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < line.size()) {
                // Whatever follows the backslash is taken literally, so an escaped quote doesn't
                // close the word. Outside quotes a backslash is an ordinary character.
                current->text += line[++i];
            } else {
                current->text += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (current) {
                words.push_back(std::move(*current));
                current.reset();
            }
            continue;
        }
        if (!current) {
            current.emplace();
        }
        if (c == '"') {
            inQuotes = true;
            // The mark covers the whole word even if only part of it was quoted, so --x="%f"
            // counts as quoted. An empty pair of quotes still makes a word, an empty one.
            current->quoted = true;
        } else {
            current->text += c;
        }
    }
    if (inQuotes) {
        return std::nullopt;
    }
    if (current) {
        words.push_back(std::move(*current));
    }
    return words;
}

bool IsTargetCode(char code) {
    return code == 'f' || code == 'F' || code == 'u' || code == 'U';
}

bool IsDeprecatedCode(char code) {
    return code == 'd' || code == 'D' || code == 'n' || code == 'N' || code == 'v' ||
           code == 'm';
}

} // namespace

std::optional<std::vector<std::string>> ExpandExecLine(const ExecEntry& entry,
                                                       const std::string& target, TargetForm form,
                                                       const std::vector<std::string>& extraArguments) {
    const std::optional<std::vector<ExecWord>> words = SplitExecWords(entry.exec);
    // The program is a plain word: a field code there would run the target or a name.
    if (!words || words->empty() || (*words)[0].text.find('%') != std::string::npos) {
        return std::nullopt;
    }
    // These words replace a target code that stands alone, or go at the end when the line has
    // none: the extra arguments first, then the target.
    std::vector<std::string> targetWords = extraArguments;
    // Only a program file can be the program itself: an address or a document that merely
    // shares the program's name ("https://example.org/viewer", "/docs/viewer") is given.
    const bool programIsTarget = form == TargetForm::File &&
                                 IsProgramExtension(GetFileExtension(target)) &&
                                 IsSameProgram((*words)[0].text, target);
    if (!programIsTarget) {
        targetWords.push_back(target);
    }
    std::vector<std::string> argv;
    bool targetPlaced = false;
    for (const ExecWord& word : *words) {
        std::string expanded;
        bool keepWord = true;
        for (std::size_t i = 0; i < word.text.size(); ++i) {
            if (word.text[i] != '%') {
                expanded += word.text[i];
                continue;
            }
            if (i + 1 >= word.text.size()) {
                // A '%' at the end of a word has no code after it, as in "50%".
                return std::nullopt;
            }
            const char code = word.text[++i];
            // The word is just the '%' and its code, so it can expand to several arguments or to
            // none.
            const bool alone = word.text.size() == 2;
            if (code == '%') {
                expanded += '%';
            } else if (word.quoted) {
                return std::nullopt; // a field code may not stand inside quotes
            } else if (IsTargetCode(code)) {
                const bool takesUrl = code == 'u' || code == 'U';
                const bool list = code == 'F' || code == 'U';
                // Refused are a second target code ("%f %u"), a list code inside a longer word
                // ("--files=%F") and an address meeting %f or %F.
                if (targetPlaced || (list && !alone) || (form == TargetForm::Url && !takesUrl)) {
                    return std::nullopt;
                }
                targetPlaced = true;
                if (alone) {
                    // With the extra argument -r and the target /d/a b.txt, a lone %f becomes two
                    // arguments, and the blank in the path stays inside the second.
                    argv.insert(argv.end(), targetWords.begin(), targetWords.end());
                    keepWord = false;
                } else {
                    // "--file=%f": the extra arguments stand before the word, the target in it.
                    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
                    expanded += programIsTarget ? "" : target;
                }
            } else if (code == 'i') {
                if (!alone) {
                    return std::nullopt;
                }
                if (!entry.icon.empty()) {
                    argv.push_back("--icon");
                    argv.push_back(entry.icon);
                }
                // The word itself is dropped even when the entry has no icon, so no stray empty
                // argument remains.
                keepWord = false;
            } else if (code == 'c') {
                expanded += entry.name;
            } else if (code == 'k') {
                expanded += entry.location;
            } else if (!IsDeprecatedCode(code)) {
                return std::nullopt;
            }
        }
        // A lone code that came out empty, such as %d or a %c without a name, leaves no argument.
        // A written "" has length 0 rather than 2 and is kept, and --x=%d stays as --x=.
        if (keepWord && !(expanded.empty() && word.text.size() == 2)) {
            argv.push_back(std::move(expanded));
        }
    }
    if (!targetPlaced) {
        if (form == TargetForm::Url) {
            return std::nullopt; // an entry without a code takes no address
        }
        argv.insert(argv.end(), targetWords.begin(), targetWords.end());
    }
    // The first word holds no '%', so it is copied unchanged and stays at the front; this catches
    // a line whose program is written as "".
    if (argv.empty() || argv[0].empty()) {
        return std::nullopt;
    }
    return argv;
}

} // namespace vrnl
