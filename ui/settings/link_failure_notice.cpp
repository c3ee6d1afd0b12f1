/*
 * Hands the URL opener a handler that shows a short notice in the current language, or a fixed
 * English sentence without a translation service, and removes it on destruction.
 */
#include "ui/settings/link_failure_notice.h"

#include "engine/platform/share_sheet.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/ref.h"
#include "localisation/i18n.h"

void LinkFailureNotice::Awake() {
  engine::Ref<LinkFailureNotice> self(this);
  engine::UrlOpener::SetFailureHandler([self](const std::string&) {
    if (!self.get()) return;
    I18N* i18n = I18N::instance();
    engine::PlatformNotice::Show(i18n ? i18n->getValue("^linkFailed") : std::string("This page could not be opened."));
  });
}

void LinkFailureNotice::OnDestroy() { engine::UrlOpener::SetFailureHandler({}); }
