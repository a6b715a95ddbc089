// The checks before a desktop program is published, in their fixed order; every problem is
// collected, the checks go on. What needs the system (a probe file, URL and share syntax, files,
// the crypto wrapper) comes in through WinFrmPublishProbe, so that the order and texts run alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/WinFrmProjectSettings.h"

struct WinFrmPublishProbe {
  std::function<bool(const std::u16string& folder)> CanCreateFileIn;
  std::function<bool(const std::u16string& text)> IsHttpUrl;
  std::function<bool(const std::u16string& text)> IsFtpLocation;
  std::function<bool(const std::u16string& text)> IsUncPath;
  std::function<bool(const std::u16string& path)> FileExists;
  // The wrapper opens a certificate file without a password (0: `certificate` filled).
  std::function<std::int32_t(const std::u16string& file, WinFrmCertificate& certificate)> OpenCertificate;
  // The wrapper looks for a certificate in the user's store by its hash (0: found).
  std::function<std::int32_t(const std::u16string& hash)> FindCertificate;
};

// The error texts, in order; none: publishing may start. A certificate file opened here fills
// the settings' certificate.
std::vector<std::u16string> CheckPublishSettings(WinFrmProjectSettings& settings, const WinFrmPublishProbe& probe);

// The publisher below ZVNET_HOME ("<home>\bin\zvbp.exe"); none when the variable does not name a
// full path (a drive path or a share), since the program is started elevated.
std::optional<std::u16string> PublisherProgram(std::u16string_view zvnetHome);
