// LITSCENE_ASAN, set in builds with AddressSanitizer.
#pragma once

// LITSCENE_ASAN is defined in builds with AddressSanitizer (GCC and Clang spell it apart).
#if defined(__SANITIZE_ADDRESS__)
#define LITSCENE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LITSCENE_ASAN 1
#endif
#endif
