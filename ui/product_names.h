#pragma once

// The product's display name: window title, header, splash title and the application's name.
inline constexpr char APP_NAME[] = "Quillmoth";
// The maker: splash footer and the application's organisation name.
inline constexpr char ORG_NAME[] = "Tarnwick Software";
