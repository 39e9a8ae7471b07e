#pragma once

// The product's display name: window title, header, splash title and the application's name.
inline constexpr char APP_NAME[] = "Quillmoth";
// The maker: splash footer and the application's organisation name.
inline constexpr char ORG_NAME[] = "Tarnwick Software";
// The reverse-DNS name under which desktops know the program: its desktop entry, icon and
// software-centre entry, and the macOS bundle identifier.
inline constexpr char DESKTOP_FILE_NAME[] = "com.tarnwick.quillmoth";
