// A one-button message: the language text of a key ("not_enough_resource", ...) and OK. OK pops it
// when its event is NO_EVENT, otherwise posts the event on the next frame for the screen that opened
// it to react to.
#pragma once

#include <string>

#include "game/app/BaseLayer.h"
#include "game/app/EventId.h"

class PopupFail : public BaseLayer {
public:
    static PopupFail* create(const std::string& key, bool flag, EventId id);

    std::string getSceneName() const override { return "PopupFail"; }
    bool isBannerEnabled() const override { return false; }
    bool onBackPressed() override;

    void onOk();
    const std::string& getKey() const { return _key; }

protected:
    PopupFail() = default;
    bool initWithKey(const std::string& key, bool flag, EventId id);

private:
    // Posts the event on the next frame (once, however many times it is asked within the frame).
    void answerNextFrame();
    // Pops the popup when it is the top layer.
    void close();

    std::string _key;
    EventId _eventId = EventId::NO_EVENT;
    bool _flag = false;
};
