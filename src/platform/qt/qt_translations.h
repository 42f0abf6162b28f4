// Qt's own Japanese texts for the standard buttons and dialogs.
#pragma once

class QCoreApplication;

namespace koraven::platform::qt {

// Installs Qt's Japanese catalogue (qtbase_ja) on app, whatever the user's locale: the product's
// texts are Japanese, so the standard buttons beside them must be too. Missing catalogue: warns once
// and keeps Qt's English texts.
void installJapaneseTranslations(QCoreApplication& app);

}  // namespace koraven::platform::qt
