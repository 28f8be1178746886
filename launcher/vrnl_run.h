/* The launcher library VrnlRun (libVrnlRun.so): opens a document, a Windows shortcut (.lnk)
 * or a web address with the program the desktop associates with it, for the calling program.
 * A plain C interface, so programs in any language can load it with dlopen. */
#ifndef VRNL_RUN_H
#define VRNL_RUN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VRNL_RUN_EXPORT __attribute__((visibility("default")))

/* The caller's dialogs, through which the library asks before opening something that has no
 * associated program. parent is the value the caller gave VornelLaunchIt. */
typedef struct VornelLaunchDialogs {
    void* context; /* handed back to both calls */
    /* Shows text (UTF-8) under caption with Yes and No; answers nonzero for Yes. */
    int (*askYesNo)(void* context, void* parent, const char* text, const char* caption);
    /* Lets the user choose a program file: title and filter ("Executables (*.exe)|*.exe||")
     * for the dialog, initialFolder where it starts. Writes the chosen path, NUL-ended, into
     * path (size bytes) and answers nonzero; answers 0 for Cancel or a path that does not fit. */
    int (*chooseProgram)(void* context, void* parent, const char* title, const char* filter,
                         const char* initialFolder, char* path, size_t size);
} VornelLaunchDialogs;

/* Opens target (UTF-8, NUL-ended; copied) and answers 1 when a program was started, else 0.
 * The target is passed to the program as one argument and never run itself: a target that
 * is a program, like one with no associated program, takes the question "could not find your
 * default browser", asked only when parent is not null and dialogs were given. module is not
 * used (the texts are built in). Only http, https, ftp and mailto addresses are opened. */
VRNL_RUN_EXPORT int VornelLaunchIt(void* parent, void* module, const char* target);

/* Gives the library the caller's dialogs (copied), or null to remove them; without them every
 * question is answered No. */
VRNL_RUN_EXPORT void VornelSetLaunchDialogs(const VornelLaunchDialogs* dialogs);

#ifdef __cplusplus
}
#endif

#endif
