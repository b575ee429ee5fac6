/* Preloaded into windowed test runs of the sanitizer build: dlclose does nothing, so every library
 * the run loads stays mapped until exit. The GL driver is loaded at run time and unloaded when the
 * display closes; without this, what it still holds at exit reads as a leak in no module at all,
 * which no suppression can name. C, so that it brings no runtime of its own along. */
int dlclose(void* handle);

int dlclose(void* handle) {
  (void)handle;
  return 0;
}
