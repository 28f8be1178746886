// The program's entry point; the desktop back end is started here.
int main() { return 0; }
