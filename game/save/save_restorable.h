#pragma once
// ISaveRestorable: every checkpoint record. Restore looks up the object the record names and
// applies the record to it; a record whose object is gone does nothing. A restore that cannot
// go on throws; the checkpoint restore reports it with the record's class name and goes on.
namespace tavlin {

class ISaveRestorable {
public:
    virtual ~ISaveRestorable() = default;
    virtual void Restore() = 0;
    // The record's class name, for the restore-failed message.
    virtual const char* className() const = 0;
};

}  // namespace tavlin
