#pragma once
// One bank of the foot controller: its number and name, the value each of the four
// switches sends and the controllers of the two external inputs. Bank n's switches default
// to 4n to 4n+3, so the 32 banks cover 0 to 127. Setters store a value only when it differs
// and then mark the model modified.

#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBaseModel.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>

inline constexpr int kNumBanksPerPage = 4;
inline constexpr int kMaxNumBanks = 32;

class KelvoSDBankModel : public KelvoSDBaseModel {
public:
    static constexpr const char* kBaseBankNameDefault = "UNTITLED BANK";

    int bankNumber() const { return bankNumber_; }
    void setBankNumber(int number) { store(bankNumber_, number); }
    const std::string& bankName() const { return bankName_; }
    void setBankName(std::string name);
    int controlChangeValueExtPedal1() const { return extPedal_[0]; }
    void setControlChangeValueExtPedal1(int value) { store(extPedal_[0], value); }
    int controlChangeValueExtPedal2() const { return extPedal_[1]; }
    void setControlChangeValueExtPedal2(int value) { store(extPedal_[1], value); }

    virtual void setDefaults();
    // Writes the bank's keys when modified (KelvoSDBaseModel::saveToFile).
    bool saveToFile(const std::filesystem::path& path);

protected:
    // `switchKeyPrefix` names the switch values: prefix + "A" to prefix + "D".
    KelvoSDBankModel(int number, std::string switchKeyPrefix);

    int switchValue(int index) const { return switches_[static_cast<std::size_t>(index)]; }
    void setSwitchValue(int index, int value) { store(switches_[static_cast<std::size_t>(index)], value); }
    void store(int& field, int value);
    virtual std::vector<std::string> keys() const;
    bool setValueForKey(const std::string& key, const Platform::DefaultsValue& value) override;
    std::optional<Platform::DefaultsValue> valueForKey(const std::string& key) const override;

private:
    const int* intField(const std::string& key) const;
    int* intField(const std::string& key) { return const_cast<int*>(std::as_const(*this).intField(key)); }

    const std::string switchKeyPrefix_;
    int bankNumber_ = 0;
    std::string bankName_;
    std::array<int, 4> switches_{};
    std::array<int, 2> extPedal_{};
};

// Program-change banks: the program each switch sends.
class KelvoSDProgramChangeBankModel final : public KelvoSDBankModel {
public:
    explicit KelvoSDProgramChangeBankModel(int number);
    int programChangeValueSwitchA() const { return switchValue(0); }
    int programChangeValueSwitchB() const { return switchValue(1); }
    int programChangeValueSwitchC() const { return switchValue(2); }
    int programChangeValueSwitchD() const { return switchValue(3); }
    // Switch 0 to 3.
    int programChangeValueForSwitch(int index) const { return switchValue(index); }
    void setProgramChangeValueForSwitch(int index, int value) { setSwitchValue(index, value); }
};

// Control-change banks: a controller per switch, and the bank's program number.
class KelvoSDControlChangeBankModel final : public KelvoSDBankModel {
public:
    explicit KelvoSDControlChangeBankModel(int number);
    int controlChangeValueForSwitch(int index) const { return switchValue(index); }
    void setControlChangeValueForSwitch(int index, int value) { setSwitchValue(index, value); }
    int programChangeValue() const { return programChangeValue_; }
    void setProgramChangeValue(int value) { store(programChangeValue_, value); }
    void setDefaults() override;

private:
    std::vector<std::string> keys() const override;
    bool setValueForKey(const std::string& key, const Platform::DefaultsValue& value) override;
    std::optional<Platform::DefaultsValue> valueForKey(const std::string& key) const override;

    int programChangeValue_ = 0;
};
