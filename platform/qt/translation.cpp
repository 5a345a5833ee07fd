#include "platform/qt/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

#include "platform/ui_text.h"

namespace {

// The catalogue's one context: every text of the program is translated the same wherever
// it shows.
constexpr char kContext[] = "Voxtrel";

UiLanguage current = UiLanguage::Russian;

std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

bool Install(const QString& file, const QString& dir) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, dir)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
  return true;
}

}  // namespace

bool InstallUiLanguage(UiLanguage language) {
  SetTextTranslator([](std::string_view source) { return TranslatedUtf8(source); });
  for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
  Installed().clear();
  current = language;
  if (language == UiLanguage::English)
    return Install(QStringLiteral("voxtrel_en"), QStringLiteral(":/i18n"));
  // Without Qt's Russian catalogue the standard buttons stay in English; nothing else changes.
  // The one loaded last is asked first: ours names OK in Cyrillic letters, as Qt's does not.
  Install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  Install(QStringLiteral("buttons_ru"), QStringLiteral(":/i18n"));
  return true;
}

UiLanguage CurrentUiLanguage() { return current; }

QString TranslatedText(std::string_view source, const char* where) {
  if (current == UiLanguage::Russian)
    return QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size()));
  const std::string key(source);
  return QCoreApplication::translate(kContext, key.c_str(), where);
}

std::string TranslatedUtf8(std::string_view source, const char* where) {
  if (current == UiLanguage::Russian) return std::string(source);
  return TranslatedText(source, where).toStdString();
}
