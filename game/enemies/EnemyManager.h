// The enemy maker: the enemy table "configs/enemies.json" (loaded once per process, on first use),
// the builders bosses register by name, and the battle's player node that enemies aim at.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Value.h"

namespace engine {
class Node;
}  // namespace engine
class Character;

using EnemyBuilder = std::function<void(Character*)>;

class EnemyManager {
public:
    // The table file, relative to the search paths.
    static constexpr const char* kTableFile = "configs/enemies.json";
    // The record every enemy starts from.
    static constexpr const char* kDefaultRecord = "default";

    // One object for the whole process: a function-local static, usable while the library loads
    // (boss builders register from their own static initialisers).
    static EnemyManager* getInstance();

    // Nothing to do: the table loads on first use.
    void init();
    // The table's record of that name (a map), or a null value. Loads the table on the first call.
    const engine::Value& getEnemyData(const std::string& name);
    // Registers a builder; a builder already registered under that name stays in place.
    void addNewEnemyHandler(const std::string& name, const EnemyBuilder& builder);
    // Whether a builder is registered under that name.
    bool hasEnemyHandler(const std::string& name) const;
    // A new enemy actor (autoreleased, not in the scene) from a wave entry holding "name": its
    // configuration from "default", then the name's record, then the entry (entry wins); then the
    // registered builder of that name, or a plain EnemyAI. Null when the entry has no "name".
    Character* newEnemy(const engine::ValueMap& entry);

    // The battle's player node (not owned; the battle sets it and clears it with null).
    void setPlayer(engine::Node* player) { _player = player; }
    engine::Node* getPlayer() const { return _player; }

    // Forgets the loaded table so the next use reads the file again (tests); builders stay.
    void clearEnemyData();

private:
    EnemyManager() = default;
    void loadTable();

    engine::ValueMap _enemyTable;
    bool _tableLoaded = false;
    std::map<std::string, EnemyBuilder> _builders;
    engine::Node* _player = nullptr;  // not owned
};
