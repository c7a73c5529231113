#pragma once
// The keyboard buffer of the interactive backends: like the PC's, it holds
// 15 waiting keys and drops the ones typed beyond that.

#include <cstddef>
#include <deque>
#include <string>

class KeyBuffer {
public:
    static constexpr size_t kCapacity = 15;

    bool Push(std::string key);  // false when full (the key is lost)
    std::string Pop();           // "" when empty
    bool Empty() const { return keys_.empty(); }
    size_t Size() const { return keys_.size(); }

private:
    std::deque<std::string> keys_;
};
