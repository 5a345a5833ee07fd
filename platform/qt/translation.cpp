#include "platform/qt/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

// The catalogue's one context: every text of the program is translated the same wherever
// it shows.
constexpr char kContext[] = "Voxtrel";

UiLanguage current = UiLanguage::Russian;

std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

bool Install(std::unique_ptr<QTranslator> translator, const QString& file, const QString& dir) {
  if (!translator->load(file, dir)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed() = std::move(translator);
  return true;
}

}  // namespace

bool InstallUiLanguage(UiLanguage language) {
  if (Installed()) {
    QCoreApplication::removeTranslator(Installed().get());
    Installed().reset();
  }
  current = language;
  if (language == UiLanguage::English)
    return Install(std::make_unique<QTranslator>(), QStringLiteral("voxtrel_en"),
                   QStringLiteral(":/i18n"));
  // Without Qt's Russian catalogue the standard buttons stay in English; nothing else changes.
  Install(std::make_unique<QTranslator>(), QStringLiteral("qtbase_ru"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  return true;
}

QString TranslatedText(std::string_view source) {
  if (current == UiLanguage::Russian)
    return QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size()));
  const std::string key(source);
  return QCoreApplication::translate(kContext, key.c_str());
}

std::string TranslatedUtf8(std::string_view source) {
  if (current == UiLanguage::Russian) return std::string(source);
  return TranslatedText(source).toStdString();
}
