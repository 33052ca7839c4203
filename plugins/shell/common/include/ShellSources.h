// The names of the unit's sources, as the shell pages show them: texts of
// the launcher's language file "LauncherLang.lng", by source number (the
// host's current source, comm item 17).
#pragma once

namespace kvtshell {

struct SourceName {
    int nSource;
    int nTitleText;  // the overlay's page title
    int nLabelText;  // the source label, and the launcher's title
    bool bLauncher;  // the launcher names the source in its title
};

// The source's names, or null for a source without one.
const SourceName* FindSourceName(int nSource);

}  // namespace kvtshell
