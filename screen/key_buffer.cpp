/*
 * Hands keys back in typing order; empty strings are refused, since Pop returns one to mean
 * nothing waits.
 */
#include "screen/key_buffer.h"

#include <utility>

bool KeyBuffer::Push(std::string key)
{
    if (key.empty() || keys_.size() >= kCapacity) return false;
    keys_.push_back(std::move(key));
    return true;
}

std::string KeyBuffer::Pop()
{
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}
