#pragma once
// How the chain holds a model. Models are plain classes with no common base: the chain
// runs them through a wrapper (one virtual interface, owns the model) and callers reach a
// model's own setters by casting the section's proxy to ProxyImpl<Model>.
//
// A model offers Initialize, Deinitialize, SetSampleRate(float), SetMaxBufferSize(int),
// Reset and one Process form:
//   in -> out   Process(const float* in, float* out, int n)   (called with in == out)
//   in place    Process(float* io, int n)
//   analysis    Process(const float* in, int n)

namespace Vorn::Dorvek::FX::TWMO::Engine {

class DorvekWrapper {
public:
    virtual ~DorvekWrapper() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void SetSampleRate(float fs) = 0;
    virtual void SetMaxBufferSize(int n) = 0;
    virtual void Reset() = 0;
    virtual void Process(float* io, int n) noexcept = 0;
};

class Proxy {
public:
    virtual ~Proxy() = default;
};

template <class T>
class ProxyImpl : public Proxy {
public:
    explicit ProxyImpl(T* model) noexcept : model_(model) {}
    T* Model() const noexcept { return model_; }
    T* operator->() const noexcept { return model_; }

private:
    T* model_;
};

// The model of class T a proxy points at; null when it holds another model or none. The
// one downcast from a section to its model.
template <class T>
T* ModelOf(Proxy* proxy) noexcept
{
    auto* impl = dynamic_cast<ProxyImpl<T>*>(proxy);
    return impl ? impl->Model() : nullptr;
}

template <class T>
concept InOutModel = requires(T& m, const float* in, float* out, int n)
{
    m.Process(in, out, n);
};
// Only an analysis form accepts a read-only block (an in-place form needs a writable one).
// A model that offers it next to an in -> out form (the fine tuner, whose in -> out form
// writes its display signal) only listens in the chain.
template <class T>
concept AnalysisModel = requires(T& m, const float* in, int n)
{
    m.Process(in, n);
};
template <class T>
class DorvekWrapperImpl final : public DorvekWrapper {
public:
    explicit DorvekWrapperImpl(T* model) noexcept : model_(model) {}
    ~DorvekWrapperImpl() override { delete model_; }
    DorvekWrapperImpl(const DorvekWrapperImpl&) = delete;
    DorvekWrapperImpl& operator=(const DorvekWrapperImpl&) = delete;

    void Initialize() override { model_->Initialize(); }
    void Deinitialize() override { model_->Deinitialize(); }
    void SetSampleRate(float fs) override { model_->SetSampleRate(fs); }
    void SetMaxBufferSize(int n) override { model_->SetMaxBufferSize(n); }
    void Reset() override { model_->Reset(); }
    void Process(float* io, int n) noexcept override
    {
        if constexpr (AnalysisModel<T>)
            model_->Process(static_cast<const float*>(io), n);
        else if constexpr (InOutModel<T>)
            model_->Process(io, io, n);
        else
            model_->Process(io, n);
    }

    T* Model() const noexcept { return model_; }

private:
    T* model_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Engine
