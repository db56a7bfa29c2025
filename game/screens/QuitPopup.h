// The question before the game closes: yes ends the application, no (or a tap beside the question)
// goes back to the menu.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"

namespace ui {
class UIObject;
}

class QuitPopup : public BaseLayer {
public:
    // `key` names the language text of the question ("quit_game").
    static QuitPopup* create(const std::string& key);

    std::string getSceneName() const override { return "QuitPopup"; }
    bool isBannerEnabled() const override { return false; }
    // The popup goes on the next frame; not consumed.
    bool onBackPressed() override;

    void onYes();
    void onNo();

protected:
    QuitPopup() = default;
    bool initWithKey(const std::string& key);

private:
    // Pops the popup when it is the top layer.
    void close();

    bool _answered = false;  // the first answer (or back key) wins; later ones do nothing
};
