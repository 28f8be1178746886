/* Stands in for a desktop application in the launcher's tests. Writes what it was started with
 * to the file $VRNL_RECORD: its arguments, each ended by a NUL, then a line for its working
 * folder, one for its parent process and one for its open descriptors. The record is written
 * beside and then renamed, so a test that sees the file sees all of it. */
#include <dirent.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* record = getenv("VRNL_RECORD");
    if (record == NULL) {
        return 2;
    }
    char partial[PATH_MAX];
    snprintf(partial, sizeof partial, "%s.part", record);
    FILE* out = fopen(partial, "wb");
    if (out == NULL) {
        return 3;
    }
    for (int i = 0; i < argc; ++i) {
        fwrite(argv[i], 1, strlen(argv[i]) + 1, out);
    }
    char cwd[PATH_MAX];
    fprintf(out, "\ncwd=%s\nppid=%d\nfds=", getcwd(cwd, sizeof cwd) ? cwd : "?", (int)getppid());
    DIR* fds = opendir("/proc/self/fd");
    const int own = fds != NULL ? dirfd(fds) : -1;
    const int outFd = fileno(out);
    struct dirent* entry;
    while (fds != NULL && (entry = readdir(fds)) != NULL) {
        const int fd = atoi(entry->d_name);
        if (entry->d_name[0] != '.' && fd != own && fd != outFd) {
            fprintf(out, "%d ", fd);
        }
    }
    if (fds != NULL) {
        closedir(fds);
    }
    fputc('\n', out);
    fclose(out);
    return rename(partial, record) == 0 ? 0 : 4;
}
