#pragma once
// The data-file commands of the main window that reload the image from a shipped file: the
// template reload of File > New and of the channel window's band choice.
//
// The shell sits below the memory model and the windows, so the steps it needs of them (reading
// a data file into the image, keeping the band bytes, the whole-image refresh, hiding the tone
// editor) are handed in as services by the channel window when it is created.
#include <QString>
#include <functional>

namespace datafilecommands {

inline const QString TemplateFileName = QStringLiteral("rodeduv.def");
inline const QString DefaultsFileName = QStringLiteral("DefRadioSet.def");

struct Services {
    // Reads a data file into the image's data area; false with the reason when refused.
    std::function<bool(const QString &path, QString *error)> readDatFile;
    // The refresh after a change of the whole image.
    std::function<void()> showAllChMem;
    std::function<void()> hideToneEditor;
    // Takes the band limits and the model index aside; calling what it returns puts them back.
    std::function<std::function<void()>()> keepBandAndModel;
};
void setServices(Services services);

// Paths of the shipped template and defaults files; "" when neither the program folder, the
// installed resources nor the program itself hold them.
QString TemplateFilePath();
QString DefaultsFilePath();

// Reads the template into the image. A failure is logged and the reload goes on.
void InitTempArray();

// Reloads the template while keeping the band limits and the model index (image bytes
// 0xE700-0xE710), hides the tone editor, and refreshes every view from the image.
void NewFileSol();

} // namespace datafilecommands
