/* Uses libVrnlRun.so as an outside program does: loads it with dlopen, finds the export by
 * its name and opens one target.
 *   dlopen_caller <library> <target>
 * Exits with the export's answer (0 or 1), or 10 when the library cannot be loaded and 11
 * when an export is missing. */
#include <dlfcn.h>
#include <stdio.h>

typedef int (*LaunchFunction)(void* parent, void* module, const char* target);
typedef void (*SetDialogsFunction)(const void* dialogs);

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: dlopen_caller <library> <target>\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return 10;
    }
    LaunchFunction launch = (LaunchFunction)dlsym(library, "VornelLaunchIt");
    SetDialogsFunction setDialogs = (SetDialogsFunction)dlsym(library, "VornelSetLaunchDialogs");
    if (launch == NULL || setDialogs == NULL) {
        return 11;
    }
    setDialogs(NULL);
    const int answer = launch(NULL, NULL, argv[2]);
    dlclose(library);
    return answer;
}
